#!/usr/bin/env python3
"""Writes the whole-keyboard sweep scenarios from docs/keys.md and the decoder's rules.

usage: sweep.py [--check]   (no option: rewrite scenarios/vextest-sweep-*.scn; --check: exit 1 if stale)

Every key of a 105-key PC keyboard is named once, in keyboard.py, by its X key name and by its label
in docs/keys.md; its bytes, key number, scan code and character are read from the tables there, never
from what the program printed. The lines of each scenario follow the test program's key-line rules:
a queued key prints one line with the raw bytes logged since the line before; Shift, Ctrl, Alt and
the locks are not queued, so their bytes show in the next line.
"""

import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import scenario_writer  # noqa: E402
from keyboard import ESC, KEYBOARD, load_keys  # noqa: E402
from shift_bits import BITS, MASK  # noqa: E402

# Keys that are not queued (the shifts, Ctrls, Alts and the three locks) and the shift bit each sets
# while held, or toggles on its press; Insert toggles its bit and is queued. The bits are lib/vexel.h's.
HELD_BITS = {label: BITS[name] for label, name in (
    ("Left Shift", "LSHIFT"), ("Right Shift", "RSHIFT"), ("Left Ctrl", "LCTRL"), ("Right Ctrl", "RCTRL"),
    ("Left Alt", "LALT"), ("Right Alt (AltGr)", "RALT"))}
TOGGLE_BITS = {label: BITS[name] for label, name in (
    ("Caps Lock", "CAPSLOCK"), ("Num Lock", "NUMLOCK"), ("Scroll Lock", "SCROLLLOCK"),
    ("Insert", "INSERT"), ("Pause", "PAUSE"))}
NOT_QUEUED = set(HELD_BITS) | {"Caps Lock", "Num Lock", "Scroll Lock", "Pause"}


def dump(raw):
    """The raw part of a key line: 'e0+' before a prefixed byte, '80+' for a release."""
    out, prefix = [], 0
    for b in raw:
        if b in (0xE0, 0xE1):
            prefix = b - 0xDF
            continue
        mark = f"{prefix + 0xDF:02x}+" if prefix else ""
        out.append(mark + (f"80+{b & 0x7F:02x} " if 0x80 <= b < 0xE0 else f"{b:02x} "))
        if prefix:
            prefix -= 1
    return "".join(out)


def unexpected(key):
    """The unexpected codes a key records: class 1 and 2 for a prefixed code without a key."""
    if key.label in ("Left Windows", "Right Windows", "Menu"):
        code = key.number
        return [0x0100 | code, 0x0200 | code, 0x8100 | code, 0x8200 | code]
    return []


def bug_report(codes):
    """The lines the test program ends with when it has recorded unexpected codes."""
    return ["|", "| ****** you found a bug ******", "|",
            "| list of unexpected codes: " + "".join(f"{c:04x} " for c in codes), "|",
            "| please write down these codes and send email to me, thanks", "| {CONTACT}"]


HEADER = r"""|
~ vexel v0\.21 BETA test program  \({COMPILER} version 0x[0-9a-f]+, 16 bit\)
|
| Please send your bug reports, fixes, enhancements or suggestions to:
| {CONTACT}
|"""


def line_mode(keys, mode):
    """Mode 1 (key codes) or 2 (getch values): each key pressed and released alone."""
    out = [f"# Mode {mode}: every key of a 105-key keyboard pressed and released alone, Esc last in the",
           "# quit combination. Written by tests/dos/sweep.py from docs/keys.md: do not edit by hand.",
           "# DOSBox alone cannot send Print Screen, Pause, the Windows keys or Menu.",
           "emulators dosbox-x", f"run VEXTEST.COM {mode}", "delay 0.05", "timeout 120"]
    expected = [HEADER, "| Keyboard interrupt installed.",
                "| Hit any key to test, Ctrl-Shift-Esc or AltGr-Esc to quit", "|"]
    raw, flags, optional = [], 0, None
    codes = []

    def key_line(num, first, second, pattern_tail=None):
        nonlocal raw, optional
        char = first & 0xFF
        shown = f"'{chr(char)}'" if 0x20 <= char <= 0x7E else "   "
        text = f"num={num:3d}  st={flags & MASK:04x}  {shown}  key={first:08x}"
        if second:
            text += f" {second:08x}"
        text += "  "
        tail = dump(raw)
        raw = []
        if optional or pattern_tail:
            pat = re.escape(text) + (f"({re.escape(optional)})?" if optional else "") + re.escape(tail)
            if pattern_tail:
                pat += f"({re.escape(pattern_tail)})?"
            expected.append("~ " + pat)
        else:
            expected.append("| " + text + tail)
        optional = pattern_tail

    def entry(k):
        if mode == 1:
            return ((flags & 0xFF) << 24 | k.number << 16 | k.scan << 8 | k.char), 0
        return (k.char, 0) if k.char else (0, k.scan)

    for name, label in KEYBOARD:
        k = keys[label]
        presses = 2 if label in TOGGLE_BITS and label != "Pause" else 1  # the locks back off
        for _ in range(presses):
            raw += k.press
            flags ^= TOGGLE_BITS.get(label, 0)
            if label == "Pause":
                # The latch is set by the 45; the event line may come before the rest of the sequence.
                out.append(f"key {name}")
                out.append("await Pause pressed")
                out.append("wait 0.3")
                expected.append("| Pause pressed")
                raw = raw[:-3]
                key_line(0, 0, 0, pattern_tail=dump(k.press[3:]))
                flags &= ~TOGGLE_BITS["Pause"]
                continue
            if label in NOT_QUEUED:
                out.append(f"key {name}")
                raw += k.release
                continue
            first, second = entry(k)
            out.append(f"down {name}")
            # The line's own bytes make it unique (Insert comes twice with one key code).
            out.append(f"await key={first:08x}" + (f" {second:08x}" if second else "") + "  "
                       + ("" if optional else dump(raw)))
            out.append(f"up {name}")
            key_line(1, first, second)
            raw += k.release
            codes += unexpected(k)
    # Quit: Left Ctrl, Left Shift, Esc held (mode 1); AltGr and Esc (mode 2).
    esc = keys[ESC[1]]
    if mode == 1:
        out.append("down Control_L Shift_L Escape")
        raw += keys["Left Ctrl"].press + keys["Left Shift"].press + esc.press
        flags = BITS["LCTRL"] | BITS["LSHIFT"]
        first, second = entry(esc)
        key_line(3, first, second)
        summary = "3 keys now pressed: 01 1d 2a "
    else:
        out.append("down Alt_R Escape")
        raw += keys["Right Alt (AltGr)"].press + esc.press
        flags = BITS["RALT"]
        first, second = entry(esc)
        key_line(2, first, second)
        summary = "2 keys now pressed: 01 64 "
    expected += ["|", f"| {summary}"]
    if codes:
        expected += bug_report(codes)
    return "\n".join(out + expected + ["status 0"]) + "\n"


def map_mode(keys):
    """Mode 5: every key held at once (Pause pressed before Ctrl, Ctrl-Break after), then Esc quits."""
    out = ["# Mode 5, the full-screen map: every key of a 105-key keyboard held at once, the locks and",
           "# Insert pressed once (their bits on), Pause pressed before and Ctrl + Pause (Ctrl-Break) after",
           "# the Ctrls are held; then Esc quits. Every key cell of a held key and every shift bit is lit.",
           "# Written by tests/dos/sweep.py from docs/keys.md: do not edit by hand. DOSBox alone cannot",
           "# send Print Screen, Pause, the Windows keys or Menu.",
           "emulators dosbox-x", "run VEXTEST.COM", "delay 0.03", "timeout 120",
           "key Pause"]
    held = set()
    # F12 goes down last: with it held DOSBox-X reads some keys as its own shortcuts.
    order = [kl for kl in KEYBOARD if kl[1] not in ("Pause", "F12")]
    codes = []
    for name, label in order:
        out.append(f"down {name}")
        held.add(keys[label].number)
        codes += unexpected(keys[label])[:2]  # pressed, never released
        if label == "Left Ctrl":
            # Ctrl-Break before an Alt is down: DOSBox-X takes Alt + Pause for itself.
            out.append("key Pause")
    out += ["down F12", "wait 0.5", "down Escape"]
    held.add(keys["F12"].number)
    expected = [HEADER, *bug_report(codes), "status 0"]
    # Esc came in during the last pass, which may have seen it or not: its cell may show either.
    esc = keys[ESC[1]].number
    for row, base in ((13, 0), (17, 40), (22, 80)):
        cells = "".join("\x1e" if base + i in held else " " for i in range(40))
        if base <= esc < base + 40:
            i = esc - base
            pattern = re.escape(cells[:i]) + "[ \x1e]" + re.escape(cells[i + 1:])
            expected.append(f"at {row} 12 02 ~{pattern!r}".replace("\\\\x1e", "\\x1e"))
        else:
            expected.append(f"at {row} 12 02 {cells!r}".replace("\\\\x1e", "\\x1e"))
    expected.append("at 22 58 0c " + repr("\x1e" * 12))
    return "\n".join(out + expected) + "\n"


def scenarios():
    keys = load_keys()
    return {"vextest-sweep-mode1.scn": line_mode(keys, 1), "vextest-sweep-mode2.scn": line_mode(keys, 2),
            "vextest-sweep-map.scn": map_mode(keys)}


def main(argv):
    return scenario_writer.write_or_check(scenarios(), argv, "docs/keys.md", "tests/dos/sweep.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
