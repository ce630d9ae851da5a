#!/usr/bin/env python3
"""Writes the scenarios that compare VEXEL_OPT_BIOS_CODES with the BIOS of DOSBox-X, key by key.

usage: bioscodes.py [--check]   (no option: rewrite scenarios/bioscodes-*.scn; --check: exit 1 if stale)

BIOSCMP.COM installs vexel with the bytes passed on to the BIOS and prints, for every key, vexel's
value beside the values the BIOS put in its own buffer for the same bytes. Each scenario holds one
shift or lock state down (or on) and presses keys in it. The expected vexel value of each key is
the IBM AT enhanced BIOS's, read from the rows of lib/options/bios_codes.cpp (the host tests check those
rows against the published tables); the expected BIOS value is the same, except where DOSBox-X's
BIOS departs from the IBM reference: DEPARTURES lists each such case, and the scenario says so in a
comment above its line.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import keyboard  # noqa: E402  (the keyboard's X key names and docs/keys.md's key numbers)
import scenario_writer  # noqa: E402
from shift_bits import BITS  # noqa: E402

TABLE = os.path.join(HERE, "..", "..", "lib", "options", "bios_codes.cpp")

# The shift-state word's bits (lib/vexel.h) that the scenarios hold down or turn on.
LSHIFT, LCTRL, RCTRL, LALT, RALT = (BITS[n] for n in ("LSHIFT", "LCTRL", "RCTRL", "LALT", "RALT"))
CAPS, NUM = BITS["CAPSLOCK"], BITS["NUMLOCK"]


def load_rows(path=TABLE):
    """Key number -> (normal, shift, ctrl, alt, how) from the table's commented rows."""
    rows = {}
    row = re.compile(r"\{ (0x[0-9A-F]{4}|0),\s+(0x[0-9A-F]{4}|0),\s+(0x[0-9A-F]{4}|0),\s+"
                     r"(0x[0-9A-F]{4}|0),\s+([^}]*)\}, /\* ([0-9A-F]{2}) ")
    with open(path, encoding="utf-8") as f:
        for m in row.finditer(f.read()):
            values = [int(v, 16) for v in m.groups()[:4]]
            how = m.group(5)
            digit = re.search(r"DIGIT\((\d)\)", how)
            rows[int(m.group(6), 16)] = (*values, "CAPS" in how, "NUM" in how,
                                         int(digit.group(1)) if digit else None)
    if len(rows) != 128:
        raise SystemExit(f"{path}: {len(rows)} rows read, 128 expected")
    return rows


def reference(rows, key, shift):
    """The IBM AT enhanced BIOS's value for a key pressed in a shift state, None for no key."""
    normal, shifted, ctrl, alt, caps, num, _digit = rows[key]
    if shift & (LALT | RALT):
        value = alt
    elif shift & (LCTRL | RCTRL):
        value = ctrl
    else:
        use_shift = bool(shift & LSHIFT)
        if caps and shift & CAPS:
            use_shift = not use_shift
        if num and shift & NUM:
            use_shift = not use_shift
        value = shifted if use_shift else normal
    return value or None


# Where DOSBox-X's BIOS gives another value than the IBM AT enhanced BIOS, found by running these
# scenarios: (X key name, shift byte) or the note of a typed sequence -> (DOSBox-X's value, or its
# values for a sequence; None for no key), and why the reference holds.
NO_ALT_TAB = "DOSBox-X's BIOS gives no key for Alt+Tab; the IBM AT enhanced BIOS gives a500"
NO_ALT_ENTER = "DOSBox-X's BIOS gives no key for Alt+Enter; the IBM AT enhanced BIOS gives 1c00"
DEPARTURES = {
    ("Super_L", 0): (0xD200, "DOSBox-X's BIOS puts d200 in its buffer for Left Windows (E0 5B); the IBM "
                             "AT BIOS has no such key and gives none, as for Right Windows and Menu"),
    ("Tab", LALT): (None, NO_ALT_TAB),
    ("Tab", RALT): (None, NO_ALT_TAB),
    ("Return", LALT): (None, NO_ALT_ENTER),
    ("Return", RALT): (None, NO_ALT_ENTER),
    ("Print", LCTRL): (None, "DOSBox-X's BIOS gives no key for Ctrl+Print Screen; the IBM AT enhanced "
                             "BIOS gives 7200, which DOS takes as its printer echo switch"),
    "Alt+keypad 6, Alt+A, keypad 7: A forgets the 6":
        ([0x1E00, 0x0043], "DOSBox-X's BIOS keeps the 6 across Alt+A and gives 67 (0043); the IBM AT "
                           "BIOS forgets the number on any other key pressed with Alt and gives 7"),
}

MAIN_BLOCK = [x for x, label in keyboard.KEYBOARD
              if x in ("grave", "minus", "equal", "BackSpace", "Tab", "bracketleft", "bracketright",
                       "Return", "semicolon", "apostrophe", "backslash", "comma", "period", "slash",
                       "space", "less")
              or re.fullmatch(r"[a-z0-9]", x)]
FUNCTION_KEYS = [f"F{n}" for n in range(1, 13)]
GRAY = ["Insert", "Home", "Prior", "Delete", "End", "Next", "Up", "Left", "Down", "Right"]
KEYPAD = ["KP_Divide", "KP_Multiply", "KP_Subtract", "KP_7", "KP_8", "KP_9", "KP_Add", "KP_4", "KP_5",
          "KP_6", "KP_1", "KP_2", "KP_3", "KP_Enter", "KP_0", "KP_Decimal"]
KEYPAD_NOT_DIGITS = ["KP_Divide", "KP_Multiply", "KP_Subtract", "KP_Add", "KP_Enter", "KP_Decimal"]


def shown(value):
    """A value as the program prints it: four hex digits, or none."""
    return "none" if value is None else f"{value:04x}"


class Scenario:
    def __init__(self, name, title, rows, numbers, shift, hold=(), toggle=()):
        self.name, self.rows, self.numbers = name, rows, numbers
        self.shift, self.hold, self.toggle = shift, hold, toggle
        self.lines = [f"# {title}", "# Written by tests/dos/bioscodes.py from lib/options/bios_codes.cpp: do not edit by hand.",
                      "emulators dosbox-x", "run BIOSCMP.COM", "delay 0.05", "timeout 150",
                      "| vexel and the BIOS; Esc ends."]
        for x in toggle:
            self.lines.append(f"key {x}")
        if hold:
            self.lines.append("down " + " ".join(hold))

    def expect(self, x, vexel, bios, why=None):
        if vexel is None and bios is None:
            return
        if why:
            self.lines.append(f"# {x}: {why}")
        self.lines.append(f"| vexel {shown(vexel)} bios {shown(bios)}")

    def press(self, x):
        self.lines.append(f"key {x}")
        value = reference(self.rows, self.numbers[x], self.shift)
        bios, why = DEPARTURES.get((x, self.shift), (value, None))
        self.expect(x, value, bios, why)

    def typed(self, steps, values, note):
        """Raw key steps (for Alt+keypad numbers) with the values they give, in order."""
        self.lines.append(f"# {note}")
        self.lines.extend(steps)
        bios, why = DEPARTURES.get(note, (values, None))
        if why:
            self.lines.append(f"# {why}")
        for v, b in zip(values, bios):
            if v is not None or b is not None:
                self.lines.append(f"| vexel {shown(v)} bios {shown(b)}")

    def text(self):
        if self.hold:
            self.lines.append("up " + " ".join(reversed(self.hold)))
        for x in self.toggle:
            self.lines.append(f"key {x}")
        self.lines += ["key Escape", "| vexel 011b bios 011b", "status 0"]
        return "\n".join(self.lines) + "\n"


def key_numbers():
    keys = keyboard.load_keys()
    numbers = {x: keys[label].number for x, label in keyboard.KEYBOARD if label in keys}
    name, label = keyboard.ESC  # not in KEYBOARD: the sweep presses it last, in its quit keys
    numbers[name] = keys[label].number
    return numbers


def scenarios():
    rows, numbers = load_rows(), key_numbers()
    out = {}

    def make(name, title, keys, shift, hold=(), toggle=(), extra=None):
        s = Scenario(name, title, rows, numbers, shift, hold, toggle)
        for x in keys:
            s.press(x)
        if extra:
            extra(s)
        out[f"bioscodes-{name}.scn"] = s.text()

    everything = MAIN_BLOCK + FUNCTION_KEYS + GRAY + KEYPAD
    make("plain", "VEXEL_OPT_BIOS_CODES against the BIOS: every key alone.",
         everything + ["Super_L", "Super_R", "Menu"], 0)
    make("shift", "VEXEL_OPT_BIOS_CODES against the BIOS: every key with Shift held.",
         everything + ["Escape"], LSHIFT, hold=("Shift_L",))
    # Never Ctrl and Alt together: with Delete the BIOS would restart the machine.
    make("ctrl", "VEXEL_OPT_BIOS_CODES against the BIOS: every key with Ctrl held.",
         everything + ["Escape"], LCTRL, hold=("Control_L",))
    make("alt", "VEXEL_OPT_BIOS_CODES against the BIOS: every key but the keypad digits with Alt held.",
         [x for x in everything if x not in KEYPAD or x in KEYPAD_NOT_DIGITS] + ["Escape"], LALT,
         hold=("Alt_L",))
    make("caps", "VEXEL_OPT_BIOS_CODES against the BIOS: the main block with Caps Lock on, then with "
         "Shift too.", MAIN_BLOCK, CAPS, toggle=("Caps_Lock",),
         extra=caps_shift)
    make("numlock", "VEXEL_OPT_BIOS_CODES against the BIOS: the keypad and the gray block with Num Lock "
         "on, then with Shift too.", KEYPAD + GRAY, NUM, toggle=("Num_Lock",),
         extra=num_shift)
    make("right", "VEXEL_OPT_BIOS_CODES against the BIOS: right Ctrl and right Alt, the 102nd key's "
         "neighbours, Print Screen with Ctrl and Alt, Alt+keypad numbers.", [], 0,
         extra=others)
    return out


def run_with(s, hold, shift, keys):
    s.lines.append("down " + " ".join(hold))
    saved, s.shift = s.shift, shift
    for x in keys:
        s.press(x)
    s.shift = saved
    s.lines.append("up " + " ".join(reversed(hold)))


def caps_shift(s):
    run_with(s, ("Shift_L",), CAPS | LSHIFT, MAIN_BLOCK)


def num_shift(s):
    run_with(s, ("Shift_L",), NUM | LSHIFT, KEYPAD + GRAY)
    run_with(s, ("Control_L",), NUM | LCTRL, [x for x in KEYPAD if x != "KP_Decimal"])


def others(s):
    run_with(s, ("Control_R",), RCTRL, ["a", "2", "Return", "Home", "KP_Enter", "F1", "F11", "KP_Multiply"])
    run_with(s, ("Alt_R",), RALT, ["a", "1", "Return", "Tab", "Home", "KP_Enter", "F1", "F12"])
    run_with(s, ("Control_L",), LCTRL, ["Print"])
    # Alt with Print Screen is SysRq (the keyboard sends 54): the BIOS gives no key.
    run_with(s, ("Alt_L",), LALT, ["Print"])

    def number(digits, value, note, alt="Alt_L"):
        steps = [f"down {alt}"] + [f"key KP_{d}" for d in digits] + [f"up {alt}"]
        s.typed(steps, [value], note)

    number("65", 0x0041, "Alt+keypad 6 5: A on Alt's release")
    number("065", 0x0041, "Alt+keypad 0 6 5")
    number("255", 0x00FF, "Alt+keypad 2 5 5")
    number("1", 0x0001, "Alt+keypad 1")
    number("256", None, "Alt+keypad 2 5 6: above 255, no key")
    number("0", None, "Alt+keypad 0: no key")
    number("66", 0x0042, "right Alt+keypad 6 6", alt="Alt_R")
    s.typed(["down Alt_L", "key KP_6", "key a", "key KP_7", "up Alt_L"], [0x1E00, 0x0007],
            "Alt+keypad 6, Alt+A, keypad 7: A forgets the 6")
    s.toggle = ("Num_Lock",)
    s.lines.append("key Num_Lock")
    number("65", 0x0041, "Alt+keypad 6 5 with Num Lock on")


def main(argv):
    return scenario_writer.write_or_check(scenarios(), argv, "lib/options/bios_codes.cpp",
                                          "tests/dos/bioscodes.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
