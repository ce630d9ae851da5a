"""The 105-key PC keyboard that the generated scenarios press: each key by its X key name and its
label in docs/keys.md, and its bytes, key number, scan code and character read from the tables there."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS_MD = os.path.join(HERE, "..", "..", "docs", "keys.md")

# The keys in the order the sweep presses them: (X key name, label in docs/keys.md). Esc comes last
# of all, in the quit combination.
KEYBOARD = [
    ("grave", "`"), *[(str(d), str(d)) for d in (1, 2, 3, 4, 5, 6, 7, 8, 9, 0)],
    ("minus", "-"), ("equal", "="), ("BackSpace", "Backspace"), ("Tab", "Tab"),
    *[(c, c.upper()) for c in "qwertyuiop"], ("bracketleft", "["), ("bracketright", "]"),
    ("Return", "Enter"), ("Caps_Lock", "Caps Lock"),
    *[(c, c.upper()) for c in "asdfghjkl"], ("semicolon", ";"), ("apostrophe", "'"),
    ("backslash", "\\"), ("Shift_L", "Left Shift"), ("less", "the extra key of 102-key keyboards"),
    *[(c, c.upper()) for c in "zxcvbnm"], ("comma", ","), ("period", "."), ("slash", "/"),
    ("Shift_R", "Right Shift"), ("Control_L", "Left Ctrl"), ("Super_L", "Left Windows"),
    ("Alt_L", "Left Alt"), ("space", "Space"), ("Alt_R", "Right Alt (AltGr)"),
    ("Super_R", "Right Windows"), ("Menu", "Menu"), ("Control_R", "Right Ctrl"),
    *[(f"F{n}", f"F{n}") for n in range(1, 13)],
    ("Print", "Print Screen"), ("Scroll_Lock", "Scroll Lock"),
    ("Insert", "Insert"), ("Home", "Home"), ("Prior", "Page Up"), ("Delete", "Delete"),
    ("End", "End"), ("Next", "Page Down"), ("Up", "Up"), ("Left", "Left"), ("Down", "Down"),
    ("Right", "Right"),
    ("Num_Lock", "Num Lock"), ("KP_Divide", "keypad /"), ("KP_Multiply", "keypad *"),
    ("KP_Subtract", "keypad -"), ("KP_7", "keypad 7 / Home"), ("KP_8", "keypad 8 / Up"),
    ("KP_9", "keypad 9 / PgUp"), ("KP_Add", "keypad +"), ("KP_4", "keypad 4 / Left"),
    ("KP_5", "keypad 5"), ("KP_6", "keypad 6 / Right"), ("KP_1", "keypad 1 / End"),
    ("KP_2", "keypad 2 / Down"), ("KP_3", "keypad 3 / PgDn"), ("KP_Enter", "keypad Enter"),
    ("KP_0", "keypad 0 / Ins"), ("KP_Decimal", "keypad . / Del"),
    ("Pause", "Pause"),
]
ESC = ("Escape", "Esc")


class Key:
    def __init__(self, label, press, release, number, scan, char):
        self.label, self.press, self.release = label, press, release
        self.number, self.scan, self.char = number, scan, char


def parse_char(cell):
    """A Char cell's unshifted character: `x` or two hex digits; '-' (or none) is 0."""
    cell = cell.replace("\\|", "|").strip()
    first = re.split(r" / ", cell)[0].strip()
    if first.startswith("-") or not first:
        return 0
    if first.startswith("``"):
        return ord(first[2:-2].strip())
    if first.startswith("`"):
        return first.strip("`")
    return int(first[:2], 16)


def char_code(chars, i=0):
    """The code of character i of what parse_char gave: its text's, or the number it was."""
    return ord(chars[i]) if isinstance(chars, str) else chars


def rows(text, heading):
    part = text.split(f"## {heading}", 1)[1].split("\n## ", 1)[0]
    for line in part.splitlines():
        if line.startswith("| ") and not line.startswith("| Key number") and not line.startswith("| Bytes"):
            yield [c.strip() for c in re.split(r"(?<!\\)\|", line)[1:-1]]


def load_keys(path=KEYS_MD):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    keys = {}
    for number, label, scan, char, _note in rows(text, "Single-byte keys"):
        lo, _, hi = number.partition("-")
        lo = int(lo, 16)
        hi = int(hi, 16) if hi else lo
        scan_lo = int(scan.split("-")[0], 16)
        if hi > lo:  # a run of keys: labels, scans and characters one each
            labels = label.split() if " " in label else [f"F{n}" for n in range(1, hi - lo + 2)]
            chars = parse_char(char)
            for i, name in enumerate(labels):
                c = char_code(chars, i)
                keys[name] = Key(name, [lo + i], [lo + i + 0x80], lo + i, scan_lo + i, c)
            continue
        c = char_code(parse_char(char))
        for name in label.split(", and "):
            keys.setdefault(name, Key(name, [lo], [lo + 0x80], lo, scan_lo, c))
    for bytes_, label, number, scan, _alt, char in rows(text, "Prefixed keys"):
        code = int(bytes_.split()[1], 16)
        c = char_code(parse_char(char))
        keys[label] = Key(label, [0xE0, code], [0xE0, code | 0x80], int(number, 16), int(scan, 16), c)
    # Print Screen comes after a fake left Shift (E0 2A) when no Shift is held; DOSBox-X releases
    # it as e0 aa e0 b7, where a keyboard sends e0 b7 e0 aa.
    ps = keys["Print Screen"]
    ps.press = [0xE0, 0x2A] + ps.press
    ps.release = [0xE0, 0xAA, 0xE0, 0xB7]
    for bytes_, label, number, _effect in rows(text, "Event keys (0x78-0x7F)"):
        if label == "Pause":
            keys["Pause"] = Key("Pause", [int(b, 16) for b in bytes_.split()], [], 0x79, 0x45, 0)
    # The Windows and Menu keys: prefixed codes with no entry of their own, so the key number is the
    # code itself, its scan code too, and no character ("Everything else" in docs/keys.md).
    found = re.search(r"Windows keys \(E0 (\w\w), E0 (\w\w)\) and the Menu key \(E0 (\w\w)\)", text)
    for label, code in zip(("Left Windows", "Right Windows", "Menu"), found.groups()):
        code = int(code, 16)
        keys[label] = Key(label, [0xE0, code], [0xE0, code | 0x80], code, code, 0)
    return keys
