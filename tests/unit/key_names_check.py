#!/usr/bin/env python3
"""Checks that the public header names every key of docs/keys.md, by the header's naming rule,
with the same key number, and names nothing else.  Usage: key_names_check.py KEYS.md VEXEL_KEYS.H"""
import re
import sys

SIGNS = {"-": "MINUS", "=": "EQUALS", "[": "LBRACKET", "]": "RBRACKET", ";": "SEMICOLON",
         "'": "APOSTROPHE", "`": "GRAVE", "\\": "BACKSLASH", ",": "COMMA", ".": "PERIOD",
         "/": "SLASH", "*": "ASTERISK", "+": "PLUS"}
DESCRIBED = {0x55: "CODE_55", 0x56: "102ND", 0x7D: "PAUSE_CTRL"}
MODIFIERS = {"CTRL", "SHIFT", "ALT"}


def name_of(key):
    """The constant's name (after VEXEL_KEY_) for a key as docs/keys.md names it."""
    for cut in (" / ", ", ", " ("):
        key = key.split(cut)[0]
    words = key.split()
    parts = []
    if words and words[0] == "keypad":
        parts.append("KP")
        words = words[1:]
    i = 0
    while i < len(words):
        word = SIGNS.get(words[i], words[i].upper().replace("-", "_"))
        nxt = words[i + 1].upper() if i + 1 < len(words) else ""
        if word in ("LEFT", "RIGHT") and nxt in MODIFIERS:
            word = word[0] + nxt
            i += 1
        parts.append(word)
        i += 1
    return "_".join(parts)


def cells(line):
    return [c.strip() for c in re.split(r"(?<!\\)\|", line.strip())[1:-1]]


def documented(text):
    """{name: key number} for every row of the three key tables."""
    names = {}
    columns = None
    for line in text.splitlines():
        if not line.startswith("|"):
            columns = None
            continue
        row = cells(line)
        if columns is None:
            columns = row
            continue
        if set("".join(row)) <= set("-"):
            continue
        rec = dict(zip(columns, row))
        key = rec.get("Key", rec.get("Event"))
        numbers = [int(n, 16) for n in re.findall(r"0x([0-9A-Fa-f]{2})", rec["Key number"])]
        if "-" in rec["Key number"]:  # a range: one key per listed name
            first, last = numbers
            m = re.fullmatch(r"F(\d+)-F(\d+)", key)
            items = [f"F{i}" for i in range(int(m[1]), int(m[2]) + 1)] if m else key.split()
            if len(items) != last - first + 1:
                sys.exit(f"row {line!r}: {len(items)} names for {last - first + 1} keys")
            pairs = zip(items, range(first, last + 1))
        else:
            pairs = [(key, n) for n in numbers]
        for item, number in pairs:
            name = DESCRIBED.get(number) or name_of(item)
            if name in names and names[name] != number:
                sys.exit(f"{name} stands for both 0x{names[name]:02X} and 0x{number:02X}")
            names[name] = number
    return names


def declared(text):
    return {m[1]: int(m[2], 16) for m in re.finditer(r"^#define VEXEL_KEY_(\w+)\s+0x([0-9A-Fa-f]+)", text, re.M)}


def main(docs, header):
    want = documented(open(docs, encoding="utf-8").read())
    have = declared(open(header, encoding="utf-8").read())
    if len(want) < 100:
        sys.exit(f"{docs}: only {len(want)} keys found; is the table format still the same?")
    problems = [f"VEXEL_KEY_{n} missing (0x{v:02X})" for n, v in sorted(want.items()) if n not in have]
    problems += [f"VEXEL_KEY_{n} is 0x{have[n]:02X}, docs/keys.md says 0x{v:02X}"
                 for n, v in sorted(want.items()) if n in have and have[n] != v]
    problems += [f"VEXEL_KEY_{n} names no key of docs/keys.md" for n in sorted(have) if n not in want]
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(want)} key names agree with docs/keys.md")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
