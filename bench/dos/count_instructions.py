#!/usr/bin/python3
"""Exact instruction counts of the keyboard interrupt, vexel_kbhit and vexel_getkey in the built .COM,
each byte's library state checked against vexel_decode's.

Usage: count_instructions.py PROGRAM.COM PROGRAM.ELF [--beside LABEL OTHER.COM OTHER.ELF]

Runs the real machine code of the .COM in the Unicorn CPU emulator (16-bit real mode); the ELF
and its link map name the addresses.  The program installs itself with its own
vexel_install(0), and vector 9 as that call leaves it is the entry counted.  Each keyboard
byte is delivered as the processor would, from an interrupted program whose SS, DS, ES, FS
and GS all differ from the program's: FLAGS, CS and IP pushed on its stack, interrupts off, a
jump through vector 9; it is counted from the entry to its IRET.  Checked for every byte: the
port protocol, every register, the flags and the interrupted stack restored; every memory
access by the segment it went through (on the interrupted stack SS only for pushes, pops,
calls, returns and IRET inside the interrupt's frame; nothing through the interrupted DS, ES,
FS or GS; writes only to the library's data); and the library's whole state against a second
machine that calls vexel_decode directly for the same bytes, over every byte value alone and
after each prefix, the decoder's edge sequences, both logs overflowing and seeded random
streams with reads between.  The typed text is read back through vexel_getkey.
Prints a table and a summary line; exits 1 when a check fails or a count is over budget.
--beside counts another build of the same program (another compiler's) the same way, checks it
the same way and prints its figures in a column of their own; the budgets are the first one's.
"""
import re
import subprocess
import sys
from statistics import median

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
try:
    from counter import streams
    from counter.program import CheckFailed, Program, header_value, typing_stream
    from counter.reference import Pair
    from counter.report import table
except ImportError as err:
    sys.exit(f"check failed: {err} (the counter runs on Debian's /usr/bin/python3 with python3-unicorn)")

BUDGETS = {                      # the interrupt path counted this way, and the readers
    "ordinary key byte (median of make and break)": 53,
    "E0-prefixed press": 67,
    "E0 prefix byte": 33,
    "vexel_kbhit, empty queue": 11,
    "vexel_kbhit, full queue": 11,
    "vexel_getkey, plain key": 39,
}

# Set 1 make codes for the typed-text check, by the key numbers lib/vexel_keys.h gives: (code, shifted).
TYPED_KEYS = {c: (header_value(f"VEXEL_KEY_{c.upper()}", "vexel_keys.h"), False)
              for c in "1234567890qwertyuiopasdfghjklzxcvbnm"}
TYPED_KEYS.update({c.upper(): (code, True) for c, (code, _) in list(TYPED_KEYS.items()) if c.isalpha()})
TYPED_KEYS.update({c: (header_value(f"VEXEL_KEY_{name}", "vexel_keys.h"), shifted)
                   for c, name, shifted in ((" ", "SPACE", False), (",", "COMMA", False),
                                            (".", "PERIOD", False), ("!", "1", True))})
LSHIFT_KEY = header_value("VEXEL_KEY_LSHIFT", "vexel_keys.h")
TYPED_TEXT = "Vexel reads 42 keys, Fast!"

# Code the interrupt runs on the interrupted program's stack finds ES as that program left it:
# it must address nothing through ES and use no string instruction (which would write or
# compare through ES, or depend on the direction flag).
ES_USE = re.compile(r"%es:|\b(rep[a-z]*|movs[bwl]?|stos[bwl]?|cmps[bwl]?|scas[bwl]?|lods[bwl]?|ins[bwl]|outs[bwl])\b")


def check_no_es(elf, spans, executed):
    for start, end, name in spans:
        listing = subprocess.run(["objdump", "-d", "-m", "i8086", "--no-show-raw-insn",
                                  f"--start-address={start}", f"--stop-address={end}", elf],
                                 check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            fields = line.split("\t")
            at = re.match(r"^\s*([0-9a-f]+):$", fields[0])
            if len(fields) >= 2 and at and int(at.group(1), 16) in executed and ES_USE.search(fields[1]):
                raise CheckFailed(f"{name}, run by the keyboard interrupt on the interrupted stack, uses"
                                  f" ES or a string instruction: {fields[1].strip()}")


def measure(program):
    rows = []  # (case, figure, detail)

    def row(case, figure, detail=""):
        rows.append((case, figure, detail))

    pair = Pair(program, 0)
    row("vexel_install(0): the entry it chose", pair.entry, f"install {pair.install_count} instructions")

    def keys(raws, label):
        pair.reset()
        return pair.run(raws, label)

    press, release = keys([0x1E, 0x9E], "A")
    row("ordinary press (A)", press)
    row("ordinary release (A)", release)
    row("ordinary key byte (median of make and break)", median([press, release]))
    row("instructions on the interrupted stack, per byte", pair.m.foreign_instructions,
        "entry and exit")
    row("typematic repeat (A held)", keys([0x1E, 0x1E], "A repeated")[1])
    prefix, up, _, up_release = keys([0xE0, 0x48, 0xE0, 0xC8], "Up")
    row("E0 prefix byte", prefix)
    row("E0-prefixed press", up, "Up: e0 48")
    row("E0-prefixed release", up_release, "Up: e0 c8")
    for name, code in (("Shift", 0x2A), ("Ctrl", 0x1D), ("Alt", 0x38)):
        down, up = keys([code, code | 0x80], name)
        row(f"{name} press / release", f"{down} / {up}", f"{code:02x} {code | 0x80:02x}")
    row("Caps Lock press", keys([0x3A], "Caps Lock")[0])
    pause = keys([0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5], "Pause")
    row("Pause sequence, whole", sum(pause), " ".join(str(c) for c in pause))
    if pair.m.read("vexel_shift_flags", 2) & header_value("VEXEL_PAUSE") == 0:
        raise CheckFailed("Pause did not set its latch")
    for name, raws in (("out of range (59)", [0x59]), ("status byte (fa)", [0xFA]),
                       ("prefixed without key (e0 01)", [0xE0, 0x01]),
                       ("inside Pause (e1 2a)", [0xE1, 0x2A])):
        row(f"unexpected: {name}", keys(raws, name)[-1])
        if pair.m.read("vexel_unexpected_count", 2) == 0:
            raise CheckFailed(f"the unexpected code {name} was not recorded")

    # A typing stream, each key read as a program would; then a typed text read back.
    pair.reset()
    stream = typing_stream()
    total = 0
    for raw in stream:
        total += pair.byte(raw, "typing stream")
        pair.call("vexel_getkey", "typing stream")
    row("typing stream, per byte", round(total / len(stream), 1), f"{len(stream)} bytes")

    pair.reset()
    for c in TYPED_TEXT:
        code, shifted = TYPED_KEYS[c]
        pair.run(([LSHIFT_KEY] if shifted else []) + [code, code | 0x80] + ([LSHIFT_KEY | 0x80] if shifted else []),
                 "typed text")
    typed = ""
    while True:
        key, _ = pair.call("vexel_getkey", "typed text")
        if not key:
            break
        typed += chr(key & 0xFF)
    if typed != TYPED_TEXT:
        raise CheckFailed(f"vexel_getkey gave {typed!r} for the typed {TYPED_TEXT!r}")

    pair.reset()
    waiting, empty = pair.call("vexel_kbhit", "empty queue")
    if waiting & 0xFFFF:
        raise CheckFailed("vexel_kbhit reports a key in an empty queue")
    row("vexel_kbhit, empty queue", empty)
    pair.run([0x1E, 0x9E] * 40, "full queue")
    waiting, full = pair.call("vexel_kbhit", "full queue")
    if waiting & 0xFFFF != 1:
        raise CheckFailed("vexel_kbhit reports no key in a full queue")
    row("vexel_kbhit, full queue", full)

    keys([0x1E, 0x9E], "A read")
    key, count = pair.call("vexel_getkey", "A read")
    if key != 0x001E1E61:
        raise CheckFailed(f"vexel_getkey gave {key:#010x} for A, expected 0x001e1e61")
    row("vexel_getkey, plain key", count, "A: 0x001e1e61")
    key, count = pair.call("vexel_getkey", "A read")
    if key:
        raise CheckFailed(f"vexel_getkey gave {key:#010x} from an empty queue")
    row("vexel_getkey, empty queue", count)

    run = [span for span in program.spans if any(span[0] <= a < span[1] for a in pair.m.interrupt_code)]
    check_no_es(program.elf, run, pair.m.foreign_code)
    row("functions the interrupt ran (on its stack: no ES)", len(run), " ".join(name for _, _, name in run))
    row("bytes whose whole state matched vexel_decode's", streams.compare_all(pair),
        "every value, after e0/e1/e1 1d, edges, both logs full, 4 random streams")
    return rows


def main():
    args = sys.argv[1:]
    beside = None
    if len(args) == 6 and args[2] == "--beside":
        beside = args[3]
        args = args[:2] + args[4:]
    if len(args) not in (2, 4) or (len(args) == 4) != (beside is not None):
        sys.exit("usage: count_instructions.py PROGRAM.COM PROGRAM.ELF [--beside LABEL OTHER.COM OTHER.ELF]")
    try:
        rows = measure(Program(args[0], args[1]))
        other = dict((case, figure) for case, figure, _ in measure(Program(args[2], args[3]))) if beside else {}
    except CheckFailed as err:
        print(f"check failed: {err}")
        return 1
    over = table(rows, BUDGETS, (48, 24), (beside, other) if beside else None)
    figures = dict((case, figure) for case, figure, _ in rows)
    key_byte = "ordinary key byte (median of make and break)"
    print("summary: key byte {} (budget {}), E0 press {} ({}), E0 prefix {} ({}), kbhit {} ({}), "
          "getkey {} ({}), state matched on {} bytes: {}".format(
              figures[key_byte], BUDGETS[key_byte],
              figures["E0-prefixed press"], BUDGETS["E0-prefixed press"],
              figures["E0 prefix byte"], BUDGETS["E0 prefix byte"],
              figures["vexel_kbhit, full queue"], BUDGETS["vexel_kbhit, full queue"],
              figures["vexel_getkey, plain key"], BUDGETS["vexel_getkey, plain key"],
              figures["bytes whose whole state matched vexel_decode's"],
              "over budget: " + ", ".join(over) if over else "all within budget"))
    if beside:
        print("{}: key byte {}, E0 press {}, E0 prefix {}, kbhit {}, getkey {}, state matched on {} bytes "
              "(no budgets)".format(
              beside, other[key_byte], other["E0-prefixed press"], other["E0 prefix byte"],
              other["vexel_kbhit, full queue"], other["vexel_getkey, plain key"],
              other["bytes whose whole state matched vexel_decode's"]))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
