"""The built .COM in Unicorn's 16-bit real mode: calls as compiled code makes them, and the keyboard
interrupt delivered as the processor does it, from an interrupted program whose SS, DS, ES, FS and GS
are all foreign, with every memory access of the interrupt traced by the segment it went through."""
import bisect

from unicorn import Uc, UcError, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INSN, UC_HOOK_INTR
from unicorn import UC_HOOK_MEM_READ, UC_HOOK_MEM_WRITE, UC_MEM_WRITE
from unicorn import x86_const
from unicorn.x86_const import *

from .program import CheckFailed

PROGRAM_SEG = 0x1000             # where the .COM is loaded, at offset 0x100
CALL_RETURN = 0x00FC             # a hlt in the program's PSP: where called functions return
INTERRUPTED_SEG = 0x9000         # the interrupted code: a hlt at 9000:0010
INTERRUPTED_IP = 0x0010
# The interrupted program's segments, each 64 KiB window apart from the others and the program's,
# so that the linear address of an access tells the segment it went through.
INTERRUPTED = {UC_X86_REG_DS: 0x3000, UC_X86_REG_ES: 0x4000, UC_X86_REG_FS: 0x5000,
               UC_X86_REG_GS: 0x6000, UC_X86_REG_SS: 0x7000}
SEGMENT_NAMES = {UC_X86_REG_DS: "DS", UC_X86_REG_ES: "ES", UC_X86_REG_FS: "FS", UC_X86_REG_GS: "GS",
                 UC_X86_REG_SS: "SS"}
INTERRUPTED_SS = INTERRUPTED[UC_X86_REG_SS]
INTERRUPTED_ESP = 0x5A5A8000     # the upper half of ESP set too
STACK_PATTERN_BYTES = 64         # the interrupted program's stack above SP, checked after IRET
PREVIOUS_HANDLER = (0xF000, 0xE987)  # the handler vector 9 held before the install: a hlt
SYSCTL_IDLE = 0x30               # what port 0x61 reads before the pulse
BIOS_DATA_END = 0x0500           # the interrupt table and the BIOS data area: readable
ACK_PORTS = [("in", 0x60, None), ("in", 0x61, None), ("out", 0x61, SYSCTL_IDLE | 0x80),
             ("out", 0x61, SYSCTL_IDLE)]
EOI = [("out", 0x20, 0x20)]
REGISTERS = {
    UC_X86_REG_EAX: 0x11223344, UC_X86_REG_EBX: 0x55667788, UC_X86_REG_ECX: 0x99AABBCC,
    UC_X86_REG_EDX: 0xDDEEFF01, UC_X86_REG_ESI: 0x13579BDF, UC_X86_REG_EDI: 0x2468ACE0,
    UC_X86_REG_EBP: 0x0F1E2D3C,
}
# DF, IF and a mix of arithmetic flags set: the entry must restore them all.
INTERRUPTED_FLAGS = 0x0002 | 0x0400 | 0x0200 | 0x0080 | 0x0040 | 0x0010 | 0x0004 | 0x0001

# Opcodes whose stack access is the instruction's own (push, pop, call, return, IRET, enter, leave).
STACK_OPCODES = {0x06, 0x07, 0x0E, 0x16, 0x17, 0x1E, 0x1F, 0x68, 0x6A, 0x9A, 0x9C, 0x9D, 0xC2, 0xC3,
                 0xC8, 0xC9, 0xCA, 0xCB, 0xCF, 0xE8} | set(range(0x50, 0x62))
PREFIXES = {0x26, 0x2E, 0x36, 0x3E, 0x64, 0x65, 0x66, 0x67, 0xF0, 0xF2, 0xF3}


def register_name(reg):
    return next(n[11:] for n, v in vars(x86_const).items() if v == reg and n.startswith("UC_X86_REG_"))


class Machine:
    """One emulated PC running the program.  counting: count and trace the instructions (off for
    the reference machine, which only calls functions)."""

    def __init__(self, program, counting=True):
        self.program = program
        self.uc = uc = Uc(UC_ARCH_X86, UC_MODE_16)
        uc.mem_map(0, 0x100000)
        self.base = PROGRAM_SEG * 16
        uc.mem_write(self.base + 0x100, program.image)
        uc.mem_write(self.base + CALL_RETURN, b"\xf4")
        uc.mem_write(INTERRUPTED_SEG * 16 + INTERRUPTED_IP, b"\xf4")
        uc.mem_write(PREVIOUS_HANDLER[0] * 16 + PREVIOUS_HANDLER[1], b"\xf4")
        self.set_irq1_vector(PREVIOUS_HANDLER[0] << 16 | PREVIOUS_HANDLER[1])
        self.counting = counting
        self.in_interrupt = False
        self.interrupt_code = set()   # program offsets the keyboard interrupt executed
        self.foreign_code = set()     # those it executed on the interrupted program's stack
        self.count = 0
        self.stop_at = None
        self.ports = []
        self.key_byte = 0
        self.kbc_status = 0xFF        # port 0x64, the keyboard controller's status
        self.bios_shift = 0x00        # what INT 16h function 02h answers, when calls may use it
        self.keyboard = None          # takes each byte written to port 0x60
        self.writable = []            # sorted [start, end) program offsets the interrupt may write
        self.software_ints = []
        self.bios_allowed = False
        self.violations, self.stack_accesses, self.pc = [], [], 0
        if counting:
            uc.hook_add(UC_HOOK_CODE, self._on_code)
            uc.hook_add(UC_HOOK_MEM_READ | UC_HOOK_MEM_WRITE, self._on_memory)
        uc.hook_add(UC_HOOK_INSN, self._on_in, None, 1, 0, UC_X86_INS_IN)
        uc.hook_add(UC_HOOK_INSN, self._on_out, None, 1, 0, UC_X86_INS_OUT)
        uc.hook_add(UC_HOOK_INTR, self._on_int)
        self.pristine = self.save()

    # The whole state: the interrupt table, the BIOS data and the program's segment.
    def save(self):
        return bytes(self.uc.mem_read(0, self.base + 0x10000))

    def restore(self, image):
        self.uc.mem_write(0, image)

    def set_irq1_vector(self, far):
        self.uc.mem_write(9 * 4, (far & 0xFFFF).to_bytes(2, "little") + (far >> 16).to_bytes(2, "little"))

    def irq1_vector(self):
        return int.from_bytes(self.uc.mem_read(9 * 4, 4), "little")

    def read(self, name, size=None):
        size = size or self.program.size.get(name) or 1
        return int.from_bytes(self.uc.mem_read(self.base + self.program.need(name), size), "little")

    def read_bytes(self, start, end):
        return bytes(self.uc.mem_read(self.base + start, end - start))

    def write(self, name, value, size):
        self.uc.mem_write(self.base + self.program.need(name), value.to_bytes(size, "little"))

    def set_writable(self, ranges):
        self.writable = sorted((start, end) for start, end, *_ in ranges)
        self.writable_starts = [start for start, _ in self.writable]

    def _on_code(self, uc, address, size, _):
        if address == self.stop_at:
            self.returned = True
            uc.emu_stop()
            return
        self.count += 1
        if self.in_interrupt:
            ss = uc.reg_read(UC_X86_REG_SS)
            self.on_foreign_stack = ss != PROGRAM_SEG
            self.pc = address
            if self.base <= address < self.base + 0x10000:
                self.interrupt_code.add(address - self.base)
            if self.on_foreign_stack:
                self.foreign_instructions += 1
                self.foreign_code.add(address - self.base)
                self.lowest_sp = min(self.lowest_sp, uc.reg_read(UC_X86_REG_ESP) & 0xFFFF)

    def _on_memory(self, uc, access, address, size, value, _):
        if not self.in_interrupt:
            return
        writing = access == UC_MEM_WRITE
        what = "wrote" if writing else "read"
        if self.base <= address < self.base + 0x10000:
            offset = address - self.base
            if writing:
                i = bisect.bisect_right(self.writable_starts, offset) - 1
                if i < 0 or offset + size > self.writable[i][1]:
                    self.violation(f"wrote {size} bytes at {self.program.name_at(offset)}, which is not"
                                   " the library's data")
            elif offset + size > self.program.bss_end:
                self.violation(f"read {size} bytes at {offset:#06x}, past the program's data")
            return
        for reg, seg in INTERRUPTED.items():
            if seg * 16 <= address < seg * 16 + 0x10000:
                if reg != UC_X86_REG_SS:
                    self.violation(f"{what} memory through the interrupted program's {SEGMENT_NAMES[reg]}"
                                   f" ({seg:04x}:{address - seg * 16:04x})")
                elif not self.on_foreign_stack:
                    self.violation(f"{what} the interrupted program's stack while on another stack")
                else:
                    self.stack_accesses.append((self.pc, address - seg * 16, size))
                return
        if writing or not (address < BIOS_DATA_END or address >= 0xF0000):
            self.violation(f"{what} {size} bytes at linear {address:05x}, outside the program, its"
                           " stack and the BIOS's data")

    def violation(self, text):
        if not self.violations:
            self.violations.append(f"{text} (instruction at {self.where(self.pc)})")

    def where(self, linear):
        if self.base <= linear < self.base + 0x10000:
            return self.program.function_at(linear - self.base)
        return f"linear {linear:05x}"

    def _on_in(self, uc, port, size, _):
        self.ports.append(("in", port, None))
        if port == 0x60:
            return self.key_byte
        if port == 0x61:
            return SYSCTL_IDLE
        if port == 0x64:
            return self.kbc_status
        return 0xFF

    def _on_out(self, uc, port, size, value, _):
        self.ports.append(("out", port, value & 0xFF))
        if port == 0x60 and self.keyboard:
            self.keyboard(value & 0xFF)

    def _on_int(self, uc, number, _):
        function = uc.reg_read(UC_X86_REG_AX) >> 8
        if self.bios_allowed and number == 0x16 and function in (0x02, 0x12):
            uc.reg_write(UC_X86_REG_AX, (uc.reg_read(UC_X86_REG_AX) & 0xFF00) | self.bios_shift)
            return
        self.software_ints.append(f"{number:#x} (AH {function:02x})")
        uc.emu_stop()

    def _run(self, cs, ip, stop_linear, limit):
        self.count = 0
        self.stop_at = stop_linear
        self.returned = False
        self.software_ints = []
        self.uc.reg_write(UC_X86_REG_CS, cs)
        try:
            if self.counting:
                self.uc.emu_start(cs * 16 + ip, stop_linear + 1, count=limit)
            else:
                self.uc.emu_start(cs * 16 + ip, stop_linear, count=limit)
                self.returned = self.uc.reg_read(UC_X86_REG_EIP) + cs * 16 == stop_linear
        except UcError as err:
            raise CheckFailed(f"emulation stopped at {self.uc.reg_read(UC_X86_REG_CS):04x}:"
                              f"{self.uc.reg_read(UC_X86_REG_EIP):04x}: {err}")
        if self.software_ints:
            raise CheckFailed(f"software interrupt {self.software_ints[0]}, which the counted path"
                              " must not call")
        if not self.returned:
            raise CheckFailed(f"did not return within {limit} instructions")
        return self.count

    def call(self, name, *args, bios=False, limit=2000000):
        """Calls a program function as compiled code does (calll, 32-bit arguments, retl);
        returns (EAX, instructions).  bios: INT 16h's shift status may be asked for."""
        uc = self.uc
        for reg in (UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS):
            uc.reg_write(reg, PROGRAM_SEG)
        frame = CALL_RETURN.to_bytes(4, "little") + b"".join(a.to_bytes(4, "little") for a in args)
        sp = 0xFFF0 - len(frame)
        uc.mem_write(self.base + sp, frame)
        uc.reg_write(UC_X86_REG_ESP, sp)
        uc.reg_write(UC_X86_REG_EFLAGS, 0x0202)
        self.bios_allowed = bios
        count = self._run(PROGRAM_SEG, self.program.need(name), self.base + CALL_RETURN, limit)
        self.bios_allowed = False
        if uc.reg_read(UC_X86_REG_EFLAGS) & 0x0200 == 0:
            raise CheckFailed(f"{name} left interrupts disabled")
        return uc.reg_read(UC_X86_REG_EAX), count

    def interrupt(self, raw, ports=None, leaves_at=None):
        """One keyboard byte through vector 9; returns the instructions from entry to IRET.
        ports: the port accesses expected (a list, or a function that checks them) instead of
        the plain handler's.  leaves_at: a linear address the entry jumps to instead of
        returning, where the machine must be exactly as the interrupt entered it."""
        uc = self.uc
        before = {**REGISTERS, **INTERRUPTED}
        for reg, value in before.items():
            uc.reg_write(reg, value)
        ss_base = INTERRUPTED_SS * 16
        sp = INTERRUPTED_ESP & 0xFFFF
        pattern = bytes((i * 37 + raw) & 0xFF for i in range(STACK_PATTERN_BYTES))
        uc.mem_write(ss_base + sp, pattern)
        flags = INTERRUPTED_FLAGS
        # The processor's part: push FLAGS, CS, IP; clear IF and TF; far jump through vector 9.
        frame = (INTERRUPTED_IP.to_bytes(2, "little") + INTERRUPTED_SEG.to_bytes(2, "little")
                 + flags.to_bytes(2, "little"))
        uc.mem_write(ss_base + sp - 6, frame)
        uc.reg_write(UC_X86_REG_ESP, INTERRUPTED_ESP - 6)
        uc.reg_write(UC_X86_REG_EFLAGS, flags & ~0x0300)
        vector = self.irq1_vector()
        self.ports = []
        self.key_byte = raw
        self.violations, self.stack_accesses = [], []
        self.lowest_sp, self.foreign_instructions, self.pc = sp - 6, 0, 0
        self.on_foreign_stack = True
        self.in_interrupt = True
        self.bios_allowed = False
        try:
            count = self._run(vector >> 16, vector & 0xFFFF,
                              leaves_at or INTERRUPTED_SEG * 16 + INTERRUPTED_IP, 100000)
        finally:
            self.in_interrupt = False
        self._check_memory(raw, sp)

        if callable(ports):
            ports(self.ports)
        else:
            expected = ports if ports is not None else ACK_PORTS + EOI
            if self.ports != expected:
                raise CheckFailed(f"byte {raw:02x}: port accesses {self.ports}, expected {expected}")
        for reg, value in before.items():
            if uc.reg_read(reg) != value:
                raise CheckFailed(f"byte {raw:02x}: register {register_name(reg)} is"
                                  f" {uc.reg_read(reg):#x} after IRET, was {value:#x}")
        esp, eflags = (INTERRUPTED_ESP - 6, flags & ~0x0300) if leaves_at else (INTERRUPTED_ESP, flags)
        if uc.reg_read(UC_X86_REG_ESP) != esp:
            raise CheckFailed(f"byte {raw:02x}: ESP {uc.reg_read(UC_X86_REG_ESP):#x} on leaving")
        if uc.reg_read(UC_X86_REG_EFLAGS) & 0xFFFF != eflags:
            raise CheckFailed(f"byte {raw:02x}: FLAGS {uc.reg_read(UC_X86_REG_EFLAGS):#06x} on leaving,"
                              f" expected {eflags:#06x}")
        if leaves_at and bytes(uc.mem_read(ss_base + sp - 6, 6)) != frame:
            raise CheckFailed(f"byte {raw:02x}: the interrupt's return frame was changed")
        if bytes(uc.mem_read(ss_base + sp, STACK_PATTERN_BYTES)) != pattern:
            raise CheckFailed(f"byte {raw:02x}: the interrupted program's stack was overwritten")
        return count

    def _check_memory(self, raw, sp):
        """On the interrupted stack, SS is used by push, pop, call, return and IRET alone, and
        only inside the interrupt's own frame; nothing else is touched (see _on_memory)."""
        if self.violations:
            raise CheckFailed(f"byte {raw:02x}: the interrupt {self.violations[0]}")
        for pc, offset, size in self.stack_accesses:
            code = bytes(self.uc.mem_read(pc, 16))
            i = 0
            while code[i] in PREFIXES:
                i += 1
            op = code[i]
            # Besides: push/pop of FS and GS, and calls and pushes through a pointer in memory.
            stack_op = (op in STACK_OPCODES or (op == 0x0F and code[i + 1] in (0xA0, 0xA1, 0xA8, 0xA9))
                        or (op == 0xFF and (code[i + 1] >> 3) & 7 in (2, 3, 6)))
            if not stack_op:
                raise CheckFailed(f"byte {raw:02x}: on the interrupted program's stack, the instruction"
                                  f" at {self.where(pc)} addresses memory through SS"
                                  f" ({INTERRUPTED_SS:04x}:{offset:04x})")
            if not (self.lowest_sp <= offset and offset + size <= sp):
                raise CheckFailed(f"byte {raw:02x}: the instruction at {self.where(pc)} reached"
                                  f" {INTERRUPTED_SS:04x}:{offset:04x}, outside the interrupt's frame")
