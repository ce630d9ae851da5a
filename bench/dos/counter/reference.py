"""Two machines on one program: the interrupt's, and a reference that calls vexel_decode directly
for the same bytes.  After every byte the library's whole state must be the same in both."""
from unicorn import UC_HOOK_CODE
from unicorn.x86_const import UC_X86_REG_ESP, UC_X86_REG_SS

from .machine import ACK_PORTS, EOI, PREVIOUS_HANDLER, PROGRAM_SEG, Machine
from .program import CheckFailed, header_value, platform_members

VEXEL_OPT_NO_ATEXIT, VEXEL_OPT_BIOS_LOCKS, VEXEL_OPT_LEDS, VEXEL_OPT_CHAIN, VEXEL_OPT_BIOS_CODES = (
    header_value(f"VEXEL_OPT_{n}") for n in ("NO_ATEXIT", "BIOS_LOCKS", "LEDS", "CHAIN", "BIOS_CODES"))
SCROLLLOCK, NUMLOCK, CAPSLOCK = (header_value(f"VEXEL_{n}") for n in ("SCROLLLOCK", "NUMLOCK", "CAPSLOCK"))
KBD_SET_LEDS, KBD_ACK, KBD_RESEND = 0xED, 0xFA, 0xFE
PAUSE_CTRL_KEY = header_value("VEXEL_KEY_PAUSE_CTRL", "vexel_keys.h")  # the 1D inside E1 1D 45
HOOK_EVENTS = {0: "released", 1: "pressed", 2: "repeated"}
# The lights' own state, against the keyboard's: names as the program has them.
LIGHTS_MEMBERS = {"leds.cpp", "kbd_command.cpp"}  # its sources: left out of the comparison with the reference
LIGHTS_STEP, LIGHTS_SHOWN = "vexel_kbd_busy", "vexel_leds_shown"


class Keyboard:
    """The keyboard behind port 0x60: 0xED and the light byte after it acknowledged with 0xFA,
    anything else answered with 0xFE (resend); scripted answers go first.  Answers are owed
    until the counter delivers them, each as an interrupt of its own."""

    def __init__(self):
        self.lights, self.awaiting, self.owed, self.script, self.commands = 0, False, [], [], 0

    def __call__(self, byte):
        self.commands += 1
        known = self.awaiting or byte == KBD_SET_LEDS
        answer = self.script.pop(0) if self.script else (KBD_ACK if known else KBD_RESEND)
        if answer == KBD_ACK:
            if self.awaiting:
                self.lights = byte
            self.awaiting = not self.awaiting and byte == KBD_SET_LEDS
        self.owed.append(answer)

    def state(self):
        return (self.lights, self.awaiting, list(self.owed), list(self.script), self.commands)

    def set_state(self, state):
        self.lights, self.awaiting, owed, script, self.commands = state
        self.owed, self.script = list(owed), list(script)


def option_names(options, hook):
    names = [n for bit, n in ((VEXEL_OPT_LEDS, "LEDS"), (VEXEL_OPT_CHAIN, "CHAIN"),
                              (VEXEL_OPT_BIOS_LOCKS, "BIOS_LOCKS")) if options & bit]
    return "+".join(names + (["hook"] if hook else [])) or "none"


def installer(program, options):
    """The function vexel.h's vexel_install calls for these options, as the program's own call
    does when its options are constants (vexel_install itself where the program links it)."""
    if "vexel_install" in program.sym:
        return "vexel_install"
    name = ("vexel_install_bios_codes" if options & VEXEL_OPT_BIOS_CODES else
            "vexel_install_options" if options & (VEXEL_OPT_LEDS | VEXEL_OPT_CHAIN) else
            "vexel_install_plain")
    program.need(name, f"vexel_install({option_names(options, False)}) calls it")
    return name


class Pair:
    """The interrupt's machine and the reference, both installed by vexel_install(options) (and
    vexel_set_key_hook(hook) before it), from one snapshot taken after the install."""

    def __init__(self, program, options=0, hook=None, bios_shift=0):
        self.program, self.options, self.hook = program, options, hook
        self.name = option_names(options, hook)
        self.m, self.ref = Machine(program), Machine(program, counting=False)
        self.kbd = Keyboard()
        self.m.keyboard, self.m.kbc_status = self.kbd, 0x00
        self.chaining = bool(options & VEXEL_OPT_CHAIN)
        self.lights = bool(options & VEXEL_OPT_LEDS) and not self.chaining
        self.leaves_at = PREVIOUS_HANDLER[0] * 16 + PREVIOUS_HANDLER[1] if self.chaining else None
        self.hook_calls, self.hook_free = [], []
        hook_at = program.need(hook, "the key hook the counter sets") if hook else None
        for mach in (self.m, self.ref):
            mach.bios_shift = bios_shift
            if hook:
                mach.call("vexel_set_key_hook", hook_at)
            result, count = mach.call(installer(program, options), options, bios=True)
            self.install_count = self.install_count if mach is self.ref else count
            if result & 0xFFFF != 1:
                raise CheckFailed(f"vexel_install({self.name}) answered {result & 0xFFFF}, not 1")
        vector = self.m.irq1_vector()
        starts = {start: name for start, _, name in program.spans}
        if vector >> 16 != PROGRAM_SEG or (vector & 0xFFFF) not in starts:
            raise CheckFailed(f"after vexel_install({self.name}) vector 9 is {vector >> 16:04x}:"
                              f"{vector & 0xFFFF:04x}, which is no entry of the program")
        self.entry = starts[vector & 0xFFFF]
        if hook:
            self.m.uc.hook_add(UC_HOOK_CODE, self._on_hook, None, self.m.base + hook_at,
                               self.m.base + hook_at)
        self.m.set_writable(program.library_data() + (program.own_data() if hook else []))
        members = platform_members() | LIGHTS_MEMBERS
        ranges = program.library_data(leave_out=members)
        if not any(start <= program.need("vexel_raw_log") < end for start, end, _ in ranges):
            raise CheckFailed("the decoder's state is not among the library's data in the link map")
        self.span = (min(r[0] for r in ranges), max(r[1] for r in ranges))
        self.compared = ranges
        self.log_size = program.size.get("vexel_raw_log") or 1024
        self.answers()
        self.check("installation")
        self.snapshot = (self.m.save(), self.ref.save(), self.kbd.state())

    def reset(self):
        m_image, ref_image, kbd = self.snapshot
        self.m.restore(m_image)
        self.ref.restore(ref_image)
        self.kbd.set_state(kbd)

    def _on_hook(self, uc, address, size, _):
        ss, esp = uc.reg_read(UC_X86_REG_SS), uc.reg_read(UC_X86_REG_ESP) & 0xFFFF
        args = uc.mem_read(ss * 16 + esp + 4, 8)
        self.hook_calls.append((args[0], args[4]))
        self.hook_free.append(esp - self.program.sym.get("handler_stack", 0))

    def expected_hook(self, raw):
        """What the hook must be told of a byte, from the reference's state before it."""
        if raw >= 0xE0 or not self.hook:
            return []
        code, pending = raw & 0x7F, self.ref.read("vexel_prefix_count", 1)
        key = code
        if pending == 2 and code == 0x1D:
            key = PAUSE_CTRL_KEY
        elif pending:
            key = self.ref.read_bytes(self.program.need("vexel_e0_key") + code,
                                      self.program.need("vexel_e0_key") + code + 1)[0]
        held = self.ref.read_bytes(self.program.need("vexel_key_down") + key,
                                   self.program.need("vexel_key_down") + key + 1)[0]
        if raw & 0x80:
            return [(key, 0)] if held else []
        return [(key, 2 if held else 1)]

    def check_ports(self, raw):
        def check(ports):
            if self.chaining:
                if ports != [("in", 0x60, None)]:
                    raise CheckFailed(f"byte {raw:02x}: passing bytes on, the ports were {ports},"
                                      " expected the read of port 0x60 alone")
                return
            middle = ports[len(ACK_PORTS):-1]
            if ports[:len(ACK_PORTS)] != ACK_PORTS or ports[-1:] != EOI:
                raise CheckFailed(f"byte {raw:02x}: port accesses {ports}, expected the read, the"
                                  " acknowledge first and the end of interrupt last")
            for i, access in enumerate(middle):
                if access == ("in", 0x64, None) and self.lights:
                    continue
                if access[:2] == ("out", 0x60) and self.lights and i and middle[i - 1][:2] == ("in", 0x64):
                    continue
                raise CheckFailed(f"byte {raw:02x}: port access {access} in {ports}")
        return check

    def answers(self):
        """Delivers every answer the keyboard owes; the reference only logs them."""
        while self.kbd.owed:
            answer = self.kbd.owed.pop(0)
            self.hook_calls = []
            self.m.interrupt(answer, self.check_ports(answer), self.leaves_at)
            if self.hook_calls:
                raise CheckFailed(f"the hook was called for the keyboard's answer {answer:02x}")
            pos_name = "vexel_raw_log_pos"
            pos = self.ref.read(pos_name, 2)
            self.ref.uc.mem_write(self.ref.base + self.program.need("vexel_raw_log") + pos, bytes([answer]))
            self.ref.write(pos_name, (pos + 1) % self.log_size, 2)

    def settle(self):
        """Two timer ticks, each followed by the answers it caused: a light update goes out from
        the timer once a whole tick has passed with no byte."""
        for _ in range(2):
            self.m.call("vexel_leds_tick")
            self.answers()

    def byte(self, raw, label):
        """One keyboard byte through the interrupt and through vexel_decode; returns its count."""
        expected = self.expected_hook(raw)
        self.hook_calls = []
        count = self.m.interrupt(raw, self.check_ports(raw), self.leaves_at)
        self.decode(raw)
        if self.hook_calls != expected:
            told = lambda calls: ", ".join(f"key {k:02x} {HOOK_EVENTS.get(e, e)}" for k, e in calls) or "nothing"
            raise CheckFailed(f"{label}: byte {raw:02x}: the hook was told {told(self.hook_calls)},"
                              f" the decoder's state says {told(expected)}")
        self.answers()
        if self.lights:
            self.settle()
        self.check(f"{label}: byte {raw:02x}")
        return count

    def decode(self, raw):
        """vexel_decode in the reference, or where the program does not link it its two steps:
        the raw log's append (done here as vexel_decode does it) and vexel_decode_logged."""
        if "vexel_decode" in self.program.sym:
            self.ref.call("vexel_decode", raw)
            return
        self.program.need("vexel_decode_logged", "the reference decodes with it where vexel_decode is not linked")
        pos = self.ref.read("vexel_raw_log_pos", 2)
        self.ref.uc.mem_write(self.ref.base + self.program.need("vexel_raw_log") + pos, bytes([raw]))
        self.ref.write("vexel_raw_log_pos", (pos + 1) % self.log_size, 2)
        self.ref.call("vexel_decode_logged", raw)

    def call(self, name, label):
        """A reader called in both machines: the same answer, the same state after it."""
        got, count = self.m.call(name)
        want, _ = self.ref.call(name)
        if got != want:
            raise CheckFailed(f"{label}: {name} gave {got:#x} after the interrupts, {want:#x} after"
                              " vexel_decode")
        self.check(f"{label}: {name}")
        return got, count

    def check(self, label):
        lo, hi = self.span
        got, want = self.m.read_bytes(lo, hi), self.ref.read_bytes(lo, hi)
        if got != want:
            for start, end, member in self.compared:
                a, b = got[start - lo:end - lo], want[start - lo:end - lo]
                if a != b:
                    at = start + next(i for i in range(len(a)) if a[i] != b[i])
                    name = self.program.name_at(at)
                    raise CheckFailed(f"{label}: after the interrupt {name} (in {member}) is"
                                      f" {got[at - lo]:02x}, vexel_decode leaves {want[at - lo]:02x}")
        if self.lights and not self.kbd.owed:
            flags = self.ref.read("vexel_shift_flags", 2)
            wanted = ((1 if flags & SCROLLLOCK else 0) | (2 if flags & NUMLOCK else 0)
                      | (4 if flags & CAPSLOCK else 0))
            step, shown = self.m.read(LIGHTS_STEP, 1), self.m.read(LIGHTS_SHOWN, 1)
            if self.kbd.lights != wanted or step != 0 or shown != self.kbd.lights:
                raise CheckFailed(f"{label}: the keyboard shows lights {self.kbd.lights:02x} for the"
                                  f" shift word {flags:04x} (wanted {wanted:02x}); {LIGHTS_STEP} {step},"
                                  f" {LIGHTS_SHOWN} {shown:02x}")

    def run(self, raws, label):
        return [self.byte(raw, label) for raw in raws]
