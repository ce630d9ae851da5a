#!/usr/bin/python3
"""Exact instruction counts of the keyboard interrupt, vexel_kbhit and vexel_getkey in the built .COM.

Usage: count_instructions.py PROGRAM.COM PROGRAM.ELF

Runs the real machine code of the .COM in the Unicorn CPU emulator (16-bit real mode);
the ELF the link produced names its addresses.  The library state is set up by the
program's own vexel_build_tables and vexel_reset with vexel_installed (and the readers'
plain-path flag) set, as vexel_install leaves them without touching DOS.  Each keyboard byte is delivered as the
processor would: FLAGS, CS and IP pushed on the interrupted program's stack, interrupts
off, a jump through vector 9; it is counted from the entry to its IRET.  Every count is
checked for meaning: the port protocol of each interrupt, every register, the flags and
the interrupted stack restored, and the typed text read back through vexel_getkey.
Prints a table and a summary line; exits 1 when a check fails or a count is over budget.
"""
import os
import re
import subprocess
import sys

from unicorn import Uc, UcError, UC_ARCH_X86, UC_MODE_16, UC_HOOK_CODE, UC_HOOK_INSN, UC_HOOK_INTR
from unicorn import x86_const
from unicorn.x86_const import *

PROGRAM_SEG = 0x1000             # where the .COM is loaded, at offset 0x100
CALL_RETURN = 0x00FC             # a hlt in the program's PSP: where called functions return
INTERRUPTED_SEG = 0x9000         # the interrupted code: a hlt at 9000:0010
INTERRUPTED_IP = 0x0010
INTERRUPTED_SS = 0x7000          # on a stack of its own, with the upper half of ESP set
INTERRUPTED_ESP = 0x5A5A8000
STACK_PATTERN_BYTES = 64         # the interrupted program's stack above SP, checked after IRET
SYSCTL_IDLE = 0x30               # what port 0x61 reads before the pulse
# The plain handler's port accesses: the key byte read and acknowledged, then end-of-interrupt.
ACK_PORTS = [("in", 0x60, None), ("in", 0x61, None), ("out", 0x61, SYSCTL_IDLE | 0x80),
             ("out", 0x61, SYSCTL_IDLE)]
EOI = [("out", 0x20, 0x20)]
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")  # the source tree

BUDGETS = {                      # the interrupt path counted this way, and the readers
    "ordinary key byte (median of make and break)": 72,
    "E0-prefixed press": 85,
    "E0 prefix byte": 50,
    "vexel_kbhit, empty queue": 12,
    "vexel_kbhit, full queue": 12,
    "vexel_getkey, plain key": 45,
}

# Set 1 make codes for the typed-text check: (code, shifted).
TYPED_KEYS = {c: (code, False) for c, code in zip("1234567890", range(0x02, 0x0C))}
for first, row in ((0x10, "qwertyuiop"), (0x1E, "asdfghjkl"), (0x2C, "zxcvbnm")):
    TYPED_KEYS.update({c: (first + i, False) for i, c in enumerate(row)})
TYPED_KEYS.update({c.upper(): (code, True) for c, (code, _) in list(TYPED_KEYS.items()) if c.isalpha()})
TYPED_KEYS.update({" ": (0x39, False), ",": (0x33, False), ".": (0x34, False), "!": (0x02, True)})
LSHIFT = 0x2A
TYPED_TEXT = "Vexel reads 42 keys, Fast!"


class CheckFailed(Exception):
    pass


def symbols(elf):
    out = subprocess.run(["nm", elf], check=True, capture_output=True, text=True).stdout
    table = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 3:
            table[parts[2]] = int(parts[0], 16)
    return table


def functions(elf):
    """(start, end, name) of every function in the program, by address."""
    out = subprocess.run(["nm", "-S", "--defined-only", elf], check=True, capture_output=True,
                         text=True).stdout
    spans = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tT":
            start = int(parts[0], 16)
            spans.append((start, start + int(parts[1], 16), parts[3]))
    return sorted(spans)


# The keyboard entry loads no ES: code run by the interrupt must use neither ES nor a
# string instruction that writes or compares through it.
ES_USE = re.compile(r"%es\b|\b(rep[a-z]*|movs[bwl]?|stos[bwl]?|cmps[bwl]?|scas[bwl]?|ins[bwl]|outs[bwl])\b")


def check_no_es(elf, spans):
    for start, end, name in spans:
        listing = subprocess.run(["objdump", "-d", "-m", "i8086", "--no-show-raw-insn",
                                  f"--start-address={start}", f"--stop-address={end}", elf],
                                 check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            fields = line.split("\t")
            if len(fields) >= 2 and re.match(r"^\s*[0-9a-f]+:$", fields[0]) and ES_USE.search(fields[1]):
                raise CheckFailed(f"{name}, run by the keyboard interrupt, uses ES: {fields[1].strip()}")


def typing_stream():
    """The host benchmark's recorded typing stream, so that both count the same bytes."""
    header = open(os.path.join(SOURCE, "bench", "host", "typing_stream.h")).read()
    body = header[header.index("typing_stream[] = {"):]
    body = body[:body.index("};")]
    return [int(x, 16) for x in re.findall(r"0x[0-9a-fA-F]{2}", body)]


class Machine:
    def __init__(self, com, elf):
        self.elf = elf
        self.sym = symbols(elf)
        self.in_interrupt = False
        self.interrupt_code = set()  # program offsets the keyboard interrupt executed
        self.uc = Uc(UC_ARCH_X86, UC_MODE_16)
        self.uc.mem_map(0, 0x100000)
        self.base = PROGRAM_SEG * 16
        self.uc.mem_write(self.base + 0x100, open(com, "rb").read())
        self.uc.mem_write(self.base + CALL_RETURN, b"\xf4")
        self.uc.mem_write(INTERRUPTED_SEG * 16 + INTERRUPTED_IP, b"\xf4")
        # Vector 9 as vexel_install sets it: the program's keyboard entry.
        self.set_vector9("vxplat_irq1_stub")
        self.count = 0
        self.stop_at = None
        self.ports = []
        self.key_byte = 0
        self.kbc_status = 0xFF   # port 0x64, the keyboard controller's status
        self.software_ints = []
        self.uc.hook_add(UC_HOOK_CODE, self._on_code)
        self.uc.hook_add(UC_HOOK_INSN, self._on_in, None, 1, 0, UC_X86_INS_IN)
        self.uc.hook_add(UC_HOOK_INSN, self._on_out, None, 1, 0, UC_X86_INS_OUT)
        self.uc.hook_add(UC_HOOK_INTR, self._on_int)

    def set_vector9(self, entry):
        """Vector 9 at the program's function named entry."""
        self.uc.mem_write(9 * 4, self.sym[entry].to_bytes(2, "little") + PROGRAM_SEG.to_bytes(2, "little"))

    def _on_code(self, uc, address, size, _):
        if address == self.stop_at:
            self.returned = True
            uc.emu_stop()
            return
        self.count += 1
        if self.in_interrupt and self.base <= address < self.base + 0x10000:
            self.interrupt_code.add(address - self.base)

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

    def _on_int(self, uc, number, _):
        self.software_ints.append(number)
        uc.emu_stop()

    def _run(self, cs, ip, stop_linear):
        self.count = 0
        self.stop_at = stop_linear
        self.returned = False
        self.uc.reg_write(UC_X86_REG_CS, cs)
        self.software_ints = []
        try:
            self.uc.emu_start(cs * 16 + ip, stop_linear + 1, count=100000)
        except UcError as err:
            raise CheckFailed(f"emulation stopped at {self.uc.reg_read(UC_X86_REG_CS):04x}:"
                              f"{self.uc.reg_read(UC_X86_REG_EIP):04x}: {err}")
        if self.software_ints:
            raise CheckFailed(f"software interrupt {self.software_ints[0]:#x} inside a counted path")
        if not self.returned:
            raise CheckFailed(f"did not return within {self.count} instructions")
        return self.count

    def read(self, name, size):
        return int.from_bytes(self.uc.mem_read(self.base + self.sym[name], size), "little")

    def write(self, name, value, size):
        self.uc.mem_write(self.base + self.sym[name], value.to_bytes(size, "little"))

    def call(self, name):
        """Calls a program function as compiled code does (calll, retl); returns (EAX, count)."""
        uc = self.uc
        for reg in (UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS):
            uc.reg_write(reg, PROGRAM_SEG)
        uc.reg_write(UC_X86_REG_ESP, 0xFFF0 - 4)
        uc.mem_write(self.base + 0xFFF0 - 4, CALL_RETURN.to_bytes(4, "little"))
        uc.reg_write(UC_X86_REG_EFLAGS, 0x0202)
        count = self._run(PROGRAM_SEG, self.sym[name], self.base + CALL_RETURN)
        if uc.reg_read(UC_X86_REG_EFLAGS) & 0x0200 == 0:
            raise CheckFailed(f"{name} left interrupts disabled")
        return uc.reg_read(UC_X86_REG_EAX), count

    def interrupt(self, raw, ports=None, leaves_at=None):
        """One keyboard byte through vector 9; returns the instructions from entry to IRET.
        ports: the port accesses expected instead of the plain handler's.  leaves_at: a linear
        address that the entry jumps to instead of returning, where the machine state must be
        exactly as the interrupt entered it (the return frame still on the stack)."""
        uc = self.uc
        before = {
            UC_X86_REG_EAX: 0x11223344, UC_X86_REG_EBX: 0x55667788, UC_X86_REG_ECX: 0x99AABBCC,
            UC_X86_REG_EDX: 0xDDEEFF01, UC_X86_REG_ESI: 0x13579BDF, UC_X86_REG_EDI: 0x2468ACE0,
            UC_X86_REG_EBP: 0x0F1E2D3C, UC_X86_REG_DS: 0x6000, UC_X86_REG_ES: 0x6100,
            UC_X86_REG_FS: 0x6200, UC_X86_REG_GS: 0x6300, UC_X86_REG_SS: INTERRUPTED_SS,
        }
        # DF, IF and a mix of arithmetic flags set: the entry must restore them all.
        flags = 0x0002 | 0x0400 | 0x0200 | 0x0080 | 0x0040 | 0x0010 | 0x0004 | 0x0001
        for reg, value in before.items():
            uc.reg_write(reg, value)
        ss_base = INTERRUPTED_SS * 16
        sp = INTERRUPTED_ESP & 0xFFFF
        pattern = bytes((i * 37 + raw) & 0xFF for i in range(STACK_PATTERN_BYTES))
        uc.mem_write(ss_base + sp, pattern)
        # The processor's part: push FLAGS, CS, IP; clear IF and TF; far jump through vector 9.
        frame = (INTERRUPTED_IP.to_bytes(2, "little") + INTERRUPTED_SEG.to_bytes(2, "little")
                 + flags.to_bytes(2, "little"))
        uc.mem_write(ss_base + sp - 6, frame)
        uc.reg_write(UC_X86_REG_ESP, INTERRUPTED_ESP - 6)
        uc.reg_write(UC_X86_REG_EFLAGS, flags & ~0x0300)
        vector = int.from_bytes(uc.mem_read(9 * 4, 4), "little")
        self.ports = []
        self.key_byte = raw
        self.in_interrupt = True
        try:
            count = self._run(vector >> 16, vector & 0xFFFF,
                              leaves_at or INTERRUPTED_SEG * 16 + INTERRUPTED_IP)
        finally:
            self.in_interrupt = False

        expected_ports = ports if ports is not None else ACK_PORTS + EOI
        if self.ports != expected_ports:
            raise CheckFailed(f"byte {raw:02x}: port accesses {self.ports}, expected {expected_ports}")
        for reg, value in before.items():
            if uc.reg_read(reg) != value:
                name = next(n for n, v in vars(x86_const).items() if v == reg and n.startswith("UC_X86_REG_"))
                raise CheckFailed(f"byte {raw:02x}: register {name[11:]} is {uc.reg_read(reg):#x} after IRET,"
                                  f" was {value:#x}")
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

    def keys(self, raws):
        return [self.interrupt(raw) for raw in raws]

    def fresh(self):
        """The state vexel_install leaves: tables built, key state reset, installed."""
        self.call("vexel_build_tables")
        self.call("vexel_reset")
        self.write("vexel_installed", 1, 2)
        self.write("vexel_readers_plain", 1, 1)  # installed, no layout: the readers' plain path

    def getkey(self):
        return self.call("vexel_getkey")


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def measure(m):
    rows = []  # (case, figure, detail)

    def row(case, figure, detail=""):
        rows.append((case, figure, detail))

    m.fresh()
    press, release = m.keys([0x1E, 0x9E])
    row("ordinary press (A)", press)
    row("ordinary release (A)", release)
    row("ordinary key byte (median of make and break)", median([press, release]))
    m.fresh()
    row("typematic repeat (A held)", m.keys([0x1E, 0x1E])[1])
    m.fresh()
    prefix, up, _, up_release = m.keys([0xE0, 0x48, 0xE0, 0xC8])
    row("E0 prefix byte", prefix)
    row("E0-prefixed press", up, "Up: e0 48")
    row("E0-prefixed release", up_release, "Up: e0 c8")
    for name, code in (("Shift", 0x2A), ("Ctrl", 0x1D), ("Alt", 0x38)):
        m.fresh()
        down, up = m.keys([code, code | 0x80])
        row(f"{name} press / release", f"{down} / {up}", f"{code:02x} {code | 0x80:02x}")
    m.fresh()
    row("Caps Lock press", m.keys([0x3A])[0])
    m.fresh()
    pause = m.keys([0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5])
    row("Pause sequence, whole", sum(pause), " ".join(str(c) for c in pause))
    if m.read("vexel_shift_flags", 2) & 0x0400 == 0:
        raise CheckFailed("Pause did not set its latch")
    for name, raws in (("out of range (59)", [0x59]), ("status byte (fa)", [0xFA]),
                       ("prefixed without key (e0 01)", [0xE0, 0x01]),
                       ("inside Pause (e1 2a)", [0xE1, 0x2A])):
        m.fresh()
        row(f"unexpected: {name}", m.keys(raws)[-1])
    if m.read("vexel_unexpected_count", 2) == 0:
        raise CheckFailed("the unexpected codes were not recorded")

    # A typing stream, each key read as a program would; then a typed text read back.
    m.fresh()
    stream = typing_stream()
    total = 0
    for raw in stream:
        total += m.interrupt(raw)
        m.getkey()
    row("typing stream, per byte", round(total / len(stream), 1), f"{len(stream)} bytes")

    m.fresh()
    for c in TYPED_TEXT:
        code, shifted = TYPED_KEYS[c]
        m.keys(([LSHIFT] if shifted else []) + [code, code | 0x80] + ([LSHIFT | 0x80] if shifted else []))
    typed = ""
    while True:
        key, _ = m.getkey()
        if not key:
            break
        typed += chr(key & 0xFF)
    if typed != TYPED_TEXT:
        raise CheckFailed(f"vexel_getkey gave {typed!r} for the typed {TYPED_TEXT!r}")

    m.fresh()
    waiting, empty = m.call("vexel_kbhit")
    if waiting & 0xFFFF:
        raise CheckFailed("vexel_kbhit reports a key in an empty queue")
    row("vexel_kbhit, empty queue", empty)
    m.keys([0x1E, 0x9E] * 40)
    waiting, full = m.call("vexel_kbhit")
    if waiting & 0xFFFF != 1:
        raise CheckFailed("vexel_kbhit reports no key in a full queue")
    row("vexel_kbhit, full queue", full)

    m.fresh()
    m.keys([0x1E, 0x9E])
    key, count = m.getkey()
    if key != 0x001E1E61:
        raise CheckFailed(f"vexel_getkey gave {key:#010x} for A, expected 0x001e1e61")
    row("vexel_getkey, plain key", count, "A: 0x001e1e61")
    key, count = m.getkey()
    if key:
        raise CheckFailed(f"vexel_getkey gave {key:#010x} from an empty queue")
    row("vexel_getkey, empty queue", count)

    run = [span for span in functions(m.elf) if any(span[0] <= a < span[1] for a in m.interrupt_code)]
    check_no_es(m.elf, run)
    row("functions the interrupt ran (checked: no ES)", len(run), " ".join(name for _, _, name in run))
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: count_instructions.py PROGRAM.COM PROGRAM.ELF")
    try:
        rows = measure(Machine(sys.argv[1], sys.argv[2]))
    except CheckFailed as err:
        print(f"check failed: {err}")
        return 1
    over = []
    print(f"{'case':<46} {'instructions':>12}  {'budget':>6}  detail")
    for case, figure, detail in rows:
        budget = BUDGETS.get(case)
        if budget is not None and figure > budget:
            over.append(case)
        print(f"{case:<46} {figure!s:>12}  {budget if budget else '':>6}  {detail}")
    figures = dict((case, figure) for case, figure, _ in rows)
    print("summary: key byte {} (budget {}), E0 press {} ({}), E0 prefix {} ({}), kbhit {} ({}), "
          "getkey {} ({}): {}".format(
              figures["ordinary key byte (median of make and break)"], BUDGETS["ordinary key byte (median of make and break)"],
              figures["E0-prefixed press"], BUDGETS["E0-prefixed press"],
              figures["E0 prefix byte"], BUDGETS["E0 prefix byte"],
              figures["vexel_kbhit, full queue"], BUDGETS["vexel_kbhit, full queue"],
              figures["vexel_getkey, plain key"], BUDGETS["vexel_getkey, plain key"],
              "over budget: " + ", ".join(over) if over else "all within budget"))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
