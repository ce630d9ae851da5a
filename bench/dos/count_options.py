#!/usr/bin/python3
"""Exact instruction counts of the keyboard interrupt with the install options, in KEYOPTS.COM, each
byte's library state checked against vexel_decode's.

Usage: count_options.py KEYOPTS.COM KEYOPTS.ELF

The same machines as count_instructions.py.  The program installs itself with vexel_install
and each set of options (none, the lights, passing bytes on, the example's key hook, and their
combinations), the hook set through vexel_set_key_hook before; vector 9 as the call leaves it
is the entry counted.  Checked besides: each path's ports (a light update's command and light
byte, answered by the emulated keyboard, nothing but the read of port 0x60 while passing
bytes on), the hook's every call against the decoder's state (key number and event), the
stack it gets, the lights the keyboard shows against the shift-state word, and that the chain
entry reaches the previous handler with the machine exactly as the interrupt left it.  Every
option set runs the edge sequences, both logs overflowing and random streams; the lights with
the hook, and passing bytes on with it, every byte value alone and after each prefix.
Prints figures, and budgets for each option alone (a key byte, the median of press and release,
the key hook's own instructions left out of its count); exits 1 when a check fails or a count
is over budget.
"""
import sys
from statistics import median

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
try:
    from counter import streams
    from counter.machine import ACK_PORTS, EOI
    from counter.program import CheckFailed, Program, header_value
    from counter.reference import VEXEL_OPT_BIOS_LOCKS, VEXEL_OPT_CHAIN, VEXEL_OPT_LEDS, Pair
    from counter.report import table
    from unicorn import UC_HOOK_CODE
except ImportError as err:
    sys.exit(f"check failed: {err} (the counter runs on Debian's /usr/bin/python3 with python3-unicorn)")

HOOK = "_ZL9count_keyhh"          # the example's hook: counts each event
BUDGETS = {                      # each option alone, a key byte (median of press and release)
    "lights on: key byte": 57,
    "key hook: key byte, the hook's own instructions left out": 75,
    "passing bytes on: key byte, entry to the previous handler": 46,
}
HOOK_COUNTS = "_ZL11hook_counts"  # by event: released, pressed, repeated
LEDS, CHAIN = VEXEL_OPT_LEDS, VEXEL_OPT_CHAIN
# (options, hook, every byte value too)
OPTION_SETS = [(0, False, False), (LEDS, False, False), (CHAIN, False, False), (0, True, False),
               (LEDS, True, True), (CHAIN, True, True), (CHAIN | LEDS, False, False),
               (LEDS | VEXEL_OPT_BIOS_LOCKS, False, False)]


# A byte goes to the keyboard once the controller's status has shown a quiet line this many times.
QUIET_READS = header_value("QUIET_READS", "options/kbd_command.cpp")


def send(byte):
    return [("in", 0x64, None)] * QUIET_READS + [("out", 0x60, byte)]


def measure(program):
    rows = []

    def row(case, figure, detail=""):
        rows.append((case, figure, detail))

    plain = ACK_PORTS + EOI
    compared = 0
    for options, hook, singles in OPTION_SETS:
        pair = Pair(program, options, HOOK if hook else None, bios_shift=0x70)
        pair.reset()
        figure = median(pair.run([0x1E, 0x9E], "A"))
        row(f"{pair.name}: key byte (median), entry {pair.entry}", figure,
            f"install {pair.install_count}")
        compared += streams.compare_all(pair, singles=singles, seeds=range(2), length=300)
    row("bytes whose whole state matched vexel_decode's", compared,
        f"{len(OPTION_SETS)} option sets")

    # The hook removed after the install: the entry that calls hooks stays, with nothing on.
    pair = Pair(program, 0, HOOK)
    for mach in (pair.m, pair.ref):
        mach.call("vexel_set_key_hook", 0)
    pair.snapshot = (pair.m.save(), pair.ref.save(), pair.kbd.state())
    pair.hook = None
    pair.reset()
    row(f"hook removed after the install: key byte (median), entry {pair.entry}",
        median(pair.run([0x1E, 0x9E], "hook removed")))

    pair = Pair(program, 0, HOOK)
    pair.reset()
    start, end = next((a, b) for a, b, name in program.spans if name == HOOK)
    own = []
    pair.m.uc.hook_add(UC_HOOK_CODE, lambda uc, address, size, _: own.append(address), None,
                       pair.m.base + start, pair.m.base + end - 1)
    press, repeat, release = pair.run([0x1E, 0x1E, 0x9E], "hook")
    row("key hook: press / repeat / release", f"{press} / {repeat} / {release}", "1e 1e 9e")
    hook_own = len(own) // 3
    if len(own) != 3 * hook_own:
        raise CheckFailed(f"the hook ran {len(own)} instructions for three calls, not the same each time")
    row("key hook: key byte, the hook's own instructions left out",
        median([press - hook_own, release - hook_own]), f"the hook's own: {hook_own}")
    told = [pair.m.read(HOOK_COUNTS, 6) >> (16 * i) & 0xFFFF for i in range(3)]
    if told != [1, 1, 1]:
        raise CheckFailed(f"the hook counted {told} (released, pressed, repeated), expected one each")
    promised = header_value("VEXEL_HOOK_STACK")
    program.need("handler_stack", "the bottom of the stack the hook gets")
    if len(pair.hook_free) != 3 or min(pair.hook_free) < promised:
        raise CheckFailed(f"the hook found {pair.hook_free} bytes of stack, the header promises {promised}")
    row("key hook: stack free below its return address (bytes)", min(pair.hook_free),
        f"VEXEL_HOOK_STACK {promised}")

    pair = Pair(program, LEDS)
    pair.reset()
    row("lights on: key byte", median([pair.m.interrupt(0x1E, plain), pair.m.interrupt(0x9E, plain)]))
    pair.reset()
    caps = pair.m.interrupt(0x3A, plain)  # the update is the timer's
    _, noted = pair.m.call("vexel_leds_tick")
    if pair.kbd.commands != pair.snapshot[2][4]:
        raise CheckFailed("a timer tick right after Caps Lock sent the keyboard a command")
    _, sending = pair.m.call("vexel_leds_tick")
    if pair.kbd.owed != [0xFA]:
        raise CheckFailed("the quiet tick after Caps Lock did not send the lights command")
    pair.kbd.owed.pop(0)
    ack = pair.m.interrupt(0xFA, ACK_PORTS + send(0x04) + EOI)
    pair.kbd.owed.pop(0)
    done = pair.m.interrupt(0xFA, plain)
    _, idle = pair.m.call("vexel_leds_tick")
    row("lights: Caps Lock press / command's answer / light byte's answer",
        f"{caps} / {ack} / {done}", "3a; fa, 04 sent; fa")
    row("lights: timer tick: nothing due / a byte since the last / sending the command",
        f"{idle} / {noted} / {sending}", f"ED sent after {QUIET_READS} quiet status reads")
    if pair.m.read("vexel_unexpected_count", 2) or pair.kbd.lights != 0x04:
        raise CheckFailed("the update's acknowledges were recorded as unexpected codes, or the lights are wrong")
    pair.reset()
    pair.kbd.script = [0xFE]
    pair.m.interrupt(0x3A, plain)
    pair.m.call("vexel_leds_tick")
    pair.m.call("vexel_leds_tick")
    pair.kbd.owed.pop(0)
    resent = pair.m.interrupt(0xFE, ACK_PORTS + send(0xED) + EOI)
    pair.answers()
    if pair.kbd.commands - pair.snapshot[2][4] != 3 or pair.kbd.lights != 0x04:
        raise CheckFailed("a resend of the lights command was not followed by the command again")
    row("lights: the command answered with a resend", resent, "fe, ED sent again; fa, 04, fa")

    pair = Pair(program, CHAIN)
    pair.reset()
    press, release = pair.run([0x1E, 0x9E], "passing bytes on")
    row("passing bytes on: key byte, entry to the previous handler", median([press, release]))
    pair.reset()
    prefix, up = pair.run([0xE0, 0x48], "passing bytes on")
    row("passing bytes on: E0 prefix / E0 press", f"{prefix} / {up}", "e0 48")
    if pair.m.read("vexel_key_down", 0x68) >> (8 * 0x67) & 0xFF != 1:
        raise CheckFailed("passing bytes on: Up was not decoded")
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: count_options.py KEYOPTS.COM KEYOPTS.ELF")
    try:
        rows = measure(Program(sys.argv[1], sys.argv[2]))
    except CheckFailed as err:
        print(f"check failed: {err}")
        return 1
    over = table(rows, BUDGETS, (76, 16))
    print("summary: " + ("over budget: " + ", ".join(over) if over else "all within budget"))
    if over:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
