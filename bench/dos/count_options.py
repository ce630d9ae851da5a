#!/usr/bin/python3
"""Exact instruction counts of the keyboard interrupt with the install options, in KEYOPTS.COM.

Usage: count_options.py KEYOPTS.COM KEYOPTS.ELF

The same machine as count_instructions.py (Unicorn, the program's own code, every register,
the flags and the interrupted stack checked), with vector 9 at the options or chain entry as
vexel_install sets it for an option or a key hook.  Checked besides: the port protocol of each
path (a light update's command and light byte, nothing but the read of port 0x60 while
passing bytes on), the hook's calls (the example's own counting function), and that the chain
entry reaches the previous handler with the machine exactly as the interrupt left it.
Prints figures, no budgets; exits 1 when a check fails.
"""
import os
import re
import sys

from unicorn import UC_HOOK_CODE
from unicorn.x86_const import UC_X86_REG_ESP

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from count_instructions import ACK_PORTS, EOI, SOURCE, CheckFailed, Machine, median  # noqa: E402

PREVIOUS_HANDLER = (0xF000, 0xE987)  # where the chain entry goes on to: a hlt


# A byte goes to the keyboard once the controller's status has shown a quiet line this many times.
QUIET_READS = int(re.search(r"#define QUIET_READS\s+(\d+)",
                            open(os.path.join(SOURCE, "lib", "kbd_command.cpp")).read()).group(1))


def send(byte):
    return [("in", 0x64, None)] * QUIET_READS + [("out", 0x60, byte)]


def hook_at(m, entry, **state):
    """Vector 9 at the given entry, the option state set as vexel_install leaves it."""
    m.fresh()
    m.set_vector9(entry)
    settings = {"vexel_hook_fn": (0, 4), "vexel_leds_enabled": (0, 1), "vexel_chaining": (0, 1)}
    settings.update(state)
    for name, (value, size) in settings.items():
        m.write(name, value, size)


def measure(m):
    rows = []

    def row(case, figure, detail=""):
        rows.append((case, figure, detail))

    plain = ACK_PORTS + EOI
    hook_at(m, "vxplat_irq1_options_stub")
    row("options entry, nothing on: key byte", median(m.keys([0x1E, 0x9E])))

    counts = "_ZL11hook_counts"
    hook = m.sym["_ZL9count_keyhh"]
    hook_at(m, "vxplat_irq1_options_stub", vexel_hook_fn=(hook, 4))
    # The stack the hook gets: from its return address down to the bottom of the handler's stack.
    free = []
    m.uc.hook_add(UC_HOOK_CODE, lambda uc, *_: free.append(
        uc.reg_read(UC_X86_REG_ESP) - m.sym["handler_stack"]), None, m.base + hook, m.base + hook)
    press, repeat, release = m.keys([0x1E, 0x1E, 0x9E])
    row("key hook: press / repeat / release", f"{press} / {repeat} / {release}", "1e 1e 9e")
    told = [m.read(counts, 6) >> (16 * i) & 0xFFFF for i in range(3)]  # released, pressed, repeated
    if told != [1, 1, 1]:
        raise CheckFailed(f"the hook counted {told} (released, pressed, repeated), expected one each")
    promised = int(re.search(r"#define VEXEL_HOOK_STACK\s+(\d+)",
                             open(os.path.join(SOURCE, "lib", "vexel.h")).read()).group(1))
    if len(free) != 3 or min(free) < promised:
        raise CheckFailed(f"the hook found {free} bytes of stack, the header promises {promised}")
    row("key hook: stack free below its return address (bytes)", min(free),
        f"VEXEL_HOOK_STACK {promised}")

    hook_at(m, "vxplat_irq1_options_stub", vexel_leds_enabled=(1, 1))
    m.kbc_status = 0x00
    row("lights on: key byte", median([m.interrupt(0x1E, plain), m.interrupt(0x9E, plain)]))
    caps = m.interrupt(0x3A, ACK_PORTS + send(0xED) + EOI)
    ack = m.interrupt(0xFA, ACK_PORTS + send(0x04) + EOI)
    done = m.interrupt(0xFA, plain)
    row("lights: Caps Lock press / command's answer / light byte's answer",
        f"{caps} / {ack} / {done}", "3a, ED sent; fa, 04 sent; fa")
    if m.read("vexel_unexpected_count", 2):
        raise CheckFailed("the update's acknowledges were recorded as unexpected codes")
    m.kbc_status = 0xFF

    seg, off = PREVIOUS_HANDLER
    m.uc.mem_write(seg * 16 + off, b"\xf4")
    hook_at(m, "vxplat_irq1_chain_stub", vexel_chaining=(1, 1),
            vxplat_irq1_chain_target=(seg << 16 | off, 4))
    onward = [("in", 0x60, None)]
    press, release = (m.interrupt(raw, onward, seg * 16 + off) for raw in (0x1E, 0x9E))
    row("passing bytes on: key byte, entry to the previous handler", median([press, release]))
    prefix, up = (m.interrupt(raw, onward, seg * 16 + off) for raw in (0xE0, 0x48))
    row("passing bytes on: E0 prefix / E0 press", f"{prefix} / {up}", "e0 48")
    if m.read("vexel_key_down", 0x68) >> (8 * 0x67) & 0xFF != 1:
        raise CheckFailed("passing bytes on: Up was not decoded")
    return rows


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: count_options.py KEYOPTS.COM KEYOPTS.ELF")
    try:
        rows = measure(Machine(sys.argv[1], sys.argv[2]))
    except CheckFailed as err:
        print(f"check failed: {err}")
        return 1
    print(f"{'case':<66} {'instructions':>16}  detail")
    for case, figure, detail in rows:
        print(f"{case:<66} {figure!s:>16}  {detail}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
