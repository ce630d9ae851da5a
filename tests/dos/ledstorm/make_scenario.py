#!/usr/bin/env python3
"""Writes scenarios/leds-storm.scn: 30 groups of the twelve letters a-l, each followed by Caps Lock, typed with
no pause, and the line LEDSTORM.COM must print for each key, then its summary.

usage: make_scenario.py [--check]   (no option: rewrite the scenario; --check: exit 1 if stale)
"""
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import scenario_writer  # noqa: E402
from keyboard import load_keys  # noqa: E402

HEAD = """\
# The lights in a storm: 360 letters typed with no pause, Caps Lock after every twelve, the
# program printing each key with the Caps Lock bit it was read with; then the count, the Caps Lock
# bit at the end (30 toggles: off), the light byte the keyboard acknowledged last (00) and no
# unexpected code: every key arrives, none of the light updates' answers is taken for a key.
# Written by tests/dos/ledstorm/make_scenario.py.
#
# Both emulators' keyboards throw away every byte they still hold whenever a byte is written to
# port 0x60, and hand a byte over only 0.3 ms after it was typed: the updates wait for a timer tick
# with no keyboard byte, so the one that ends the storm goes out after its last key.
"""
LETTERS = "abcdefghijkl"
GROUPS = 30


def scenario():
    keys = load_keys()
    codes = [keys[letter.upper()].number for letter in LETTERS]
    steps = ["run LEDSTORM.COM", "delay 0", "timeout 150", "wait 2"]
    expected = []
    for group in range(GROUPS):
        steps += ["type " + LETTERS, "key Caps_Lock"]
        expected += [f"| key {code:02x} caps {group % 2}" for code in codes]
    steps += ["wait 3", "key Escape"]
    summary = [f"| keys: {GROUPS * len(codes)}", f"| caps: {GROUPS % 2}",
               f"| lights: {4 * (GROUPS % 2):02x}", "| unexpected: none", "status 0"]
    return HEAD + "\n".join(steps + expected + summary) + "\n"


def main(argv):
    return scenario_writer.write_or_check({"leds-storm.scn": scenario()}, argv, "docs/keys.md",
                                          "tests/dos/ledstorm/make_scenario.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
