#!/usr/bin/env python3
"""The bits of the shift-state word as lib/vexel.h defines them, for the scenario generators; with
--check, docs/formats.md's statement of them compared with the header.

usage: shift_bits.py --check [VEXEL.H FORMATS.MD]   (exit 1, naming each difference, if they differ)
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "..", "lib", "vexel.h")
FORMATS_MD = os.path.join(HERE, "..", "..", "docs", "formats.md")
FIRST_BIT = "#define VEXEL_LSHIFT"


def header_block(path=HEADER):
    """Name (after VEXEL_) -> value of each #define in the header's block of the shift-state word's
    bits: from VEXEL_LSHIFT (bit 0) on, up to the first line that is neither a #define nor a comment."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next((i for i, line in enumerate(lines) if line.startswith(FIRST_BIT + " ")), None)
    if start is None:
        raise SystemExit(f"{path}: no line starting {FIRST_BIT!r}")
    found = {}
    for line in lines[start:]:
        m = re.match(r"#define VEXEL_(\w+)\s+(0x[0-9A-Fa-f]+)\b", line)
        if m:
            found[m.group(1)] = int(m.group(2), 16)
        elif not line.lstrip().startswith(("/*", "*", "#define")):
            break
    return found


def block_bits(block):
    """Name -> mask of each bit of the shift-state word, in the header's order; a value of several
    bits in the block (a mask of them all) is not a bit."""
    return {name: value for name, value in block.items() if value and value & (value - 1) == 0}


def bits_mask(bits):
    """The bits that carry a meaning, together."""
    every = 0
    for value in bits.values():
        every |= value
    return every


BITS = block_bits(header_block())
MASK = bits_mask(BITS)


def doc_problems(block, doc_text):
    """What docs/formats.md says about the shift-state word that the header's block does not."""
    bits = block_bits(block)
    problems = []
    section = doc_text.split("## Shift-state word", 1)[-1].split("\n## ", 1)[0]
    rows = re.findall(r"^\| (\d+) \| 0x([0-9A-Fa-f]{4}) \| `VEXEL_(\w+)` \|", section, re.M)
    said = [(int(n), int(mask, 16), name) for n, mask, name in rows]
    want = [(value.bit_length() - 1, value, name) for name, value in bits.items()]
    for row in said:
        if row not in want:
            problems.append(f"the table has bit {row[0]}, 0x{row[1]:04x}, VEXEL_{row[2]}: the header has not")
    for row in want:
        if row not in said:
            problems.append(f"the table lacks bit {row[0]}, 0x{row[1]:04x}, VEXEL_{row[2]}")
    if said != want and not problems:
        problems.append("the table's rows are not in the header's order")
    every = bits_mask(bits)
    masks = [v for v in block.values() if v & (v - 1)]
    for v in masks:
        if v != every:
            problems.append(f"the header's mask 0x{v:04x} is not its bits together, 0x{every:04x}")
    unused = re.search(r"^\| (\d+)-(\d+) \|.*mask the word with 0x([0-9A-Fa-f]{4})", section, re.M)
    top = every.bit_length()
    if not unused:
        problems.append("no row of the bits without meaning, saying the mask")
    elif (int(unused.group(1)), int(unused.group(2)), int(unused.group(3), 16)) != (top, 15, every):
        problems.append(f"the bits without meaning are {top}-15, the mask 0x{every:04x}: the table says "
                        f"{unused.group(1)}-{unused.group(2)}, 0x{unused.group(3)}")
    # The queue entry's high byte is the word's low byte: its bits as the queue entry's section lists them.
    queue = doc_text.split("## Queue entry", 1)[-1].split("\n## ", 1)[0]
    listed = re.search(r"^\| 8-15 \| low byte of the shift-state word[^:]*: (.*) \|$", queue, re.M)
    low = [value << 8 for value in bits.values() if value <= 0xFF]
    got = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]{4})", listed.group(1))] if listed else None
    if got != low:
        problems.append("the queue entry's shift byte lists "
                        + (" ".join(f"0x{v:04x}" for v in got) if got else "nothing")
                        + ", the header's low byte makes " + " ".join(f"0x{v:04x}" for v in low))
    return problems


def main(argv):
    if not argv or argv[0] != "--check" or len(argv) not in (1, 3):
        print(__doc__.strip().split("\n")[-1], file=sys.stderr)
        return 2
    header, doc = argv[1:] if len(argv) == 3 else (HEADER, FORMATS_MD)
    with open(doc, encoding="utf-8") as f:
        problems = doc_problems(header_block(header), f.read())
    for p in problems:
        print(f"{doc}: {p}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
