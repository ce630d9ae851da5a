#!/usr/bin/python3
"""Writes ../scenarios/leds-storm.scn: 30 groups of the twelve letters a-l, each followed by Caps Lock, typed with
no pause, and the line LEDSTORM.COM must print for each key, then its summary."""
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios", "leds-storm.scn")
HEAD = open(PATH).read()
HEAD = HEAD[:HEAD.index("run LEDSTORM.COM")]
LETTERS = "abcdefghijkl"
CODES = [0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26]
GROUPS = 30


def main():
    steps = ["run LEDSTORM.COM", "delay 0", "timeout 150", "wait 2"]
    expected = []
    for group in range(GROUPS):
        steps += ["type " + LETTERS, "key Caps_Lock"]
        expected += [f"| key {code:02x} caps {group % 2}" for code in CODES]
    steps += ["wait 3", "key Escape"]
    summary = [f"| keys: {GROUPS * len(CODES)}", f"| caps: {GROUPS % 2}",
               f"| lights: {4 * (GROUPS % 2):02x}", "| unexpected: none", "status 0"]
    with open(PATH, "w") as f:
        f.write(HEAD + "\n".join(steps + expected + summary) + "\n")


if __name__ == "__main__":
    main()
