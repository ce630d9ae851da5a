"""The scenario file read into a Scenario: the program, the keys to type, and what must come out."""

import ast
import os
import re

DEFAULTS = {"cycles": 20000, "timeout": 60.0, "settle": 1.0, "delay": 0.15}
KEY_ACTIONS = ("key", "down", "up")
EMULATORS = ("dosbox", "dosbox-x")
# Processors a scenario can ask for ([cpu] cputype), and the emulators that have them: DOSBox 0.74
# emulates nothing older than a 386.
CPUS = {"8086": ("dosbox-x",), "286": ("dosbox-x",)}
# The emulator's own, or the shell's, for a setup line; not in the programs folder.
DOS_COMMANDS = ("MOUNT", "IMGMOUNT", "SET", "KEYB", "CHCP")
DATA_FILES = (".KBL",)  # keyboard layout files found in a programs folder go onto C: as well


class ScenarioError(Exception):
    """The scenario file or the command line is wrong: nothing was run."""


class Scenario:
    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.command = None          # program and arguments, as typed at the DOS prompt
        self.setup = []              # commands run before it, such as a resident helper
        self.settings = dict(DEFAULTS)
        self.actions = []            # (line number, verb, argument)
        self.expected_lines = []     # standard output: (text, is a pattern), without the CR LF
        self.expected_status = 0
        self.cells = []              # (line number, row, column, attribute or None, text, is a pattern)
        self.files = []              # (line number, DOS file name, its text, or None: must not exist)
        self.emulators = list(EMULATORS)  # where it runs
        self.cpu = None              # a processor from CPUS, or None for the emulator's own (386+)


def parse_number(text, what, lineno, kind=float):
    try:
        value = kind(text, 0) if kind is int else kind(text)
    except ValueError:
        raise ScenarioError(f"line {lineno}: {what} wants a number, not {text!r}") from None
    if value < 0:
        raise ScenarioError(f"line {lineno}: {what} cannot be negative")
    return value


def parse_cell_check(rest, lineno):
    """'ROW COL ATTR "text"' or 'ROW COL ATTR ~"pattern"'; ATTR is two hex digits or -- for any."""
    parts = rest.split(None, 3)
    if len(parts) != 4:
        raise ScenarioError(f'line {lineno}: at wants ROW COL ATTR "text"')
    row = parse_number(parts[0], "row", lineno, int)
    col = parse_number(parts[1], "column", lineno, int)
    attr = None
    if parts[2] != "--":
        attr = parse_number(parts[2], "attribute", lineno, lambda t: int(t, 16))
        if attr > 0xFF:
            raise ScenarioError(f"line {lineno}: attribute above ff")
    pattern = parts[3].startswith("~")
    try:
        text = ast.literal_eval(parts[3][1:] if pattern else parts[3])
    except (ValueError, SyntaxError):
        text = None
    if not isinstance(text, str) or not text:
        raise ScenarioError(f"line {lineno}: the text of at must be a non-empty quoted string")
    if not (1 <= row <= 25 and 1 <= col <= 80):
        raise ScenarioError(f"line {lineno}: no cell at row {row}, column {col}")
    if pattern:
        try:
            re.compile(text)
        except re.error as e:
            raise ScenarioError(f"line {lineno}: bad pattern: {e}") from None
    return (lineno, row, col, attr, text, pattern)


EMULATOR_PREFIX = re.compile(r"\[([a-z-]+)\] ?")


def load_scenario(path, emulator="dosbox"):
    """The scenario as run on emulator: a line that starts with [NAME] belongs to that emulator only."""
    scn = Scenario(path)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for lineno, raw in enumerate(lines, 1):
        only = EMULATOR_PREFIX.match(raw)
        if only:
            if only.group(1) not in EMULATORS:
                raise ScenarioError(f"line {lineno}: no emulator {only.group(1)!r} "
                                    f"(there are {', '.join(EMULATORS)})")
            if only.group(1) != emulator:
                continue
            raw = raw[only.end():]
        if raw.startswith("|"):
            # An expected line, taken literally after "| " (trailing blanks count).
            text = raw[2:] if raw.startswith("| ") else raw[1:]
            scn.expected_lines.append((text, False))
            continue
        if raw.startswith("~ "):
            # An expected line that must match this regular expression as a whole.
            try:
                re.compile(raw[2:])
            except re.error as e:
                raise ScenarioError(f"line {lineno}: bad pattern: {e}") from None
            scn.expected_lines.append((raw[2:], True))
            continue
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        verb, _, rest = line.partition(" ")
        rest = rest.strip()
        if verb == "run":
            if scn.command is not None:
                raise ScenarioError(f"line {lineno}: a second run line")
            if not rest:
                raise ScenarioError(f"line {lineno}: run wants a program")
            scn.command = rest
        elif verb == "setup":
            if not rest:
                raise ScenarioError(f"line {lineno}: setup wants a command")
            scn.setup.append(rest)
        elif verb == "cycles":
            scn.settings[verb] = parse_number(rest, verb, lineno, int)
        elif verb in ("timeout", "settle", "delay"):
            scn.settings[verb] = parse_number(rest, verb, lineno)
        elif verb in KEY_ACTIONS:
            if not rest:
                raise ScenarioError(f"line {lineno}: {verb} wants key names")
            scn.actions.append((lineno, verb, rest.split()))
        elif verb == "type":
            if not rest:
                raise ScenarioError(f"line {lineno}: type wants text")
            scn.actions.append((lineno, verb, line[len("type "):]))
        elif verb == "wait":
            scn.actions.append((lineno, verb, parse_number(rest, verb, lineno)))
        elif verb == "await":
            if not rest:
                raise ScenarioError(f"line {lineno}: await wants the text to wait for")
            scn.actions.append((lineno, verb, rest))
        elif verb == "shot":
            scn.actions.append((lineno, verb, None))
        elif verb == "status":
            scn.expected_status = parse_number(rest, verb, lineno, int)
            if scn.expected_status > 255:
                raise ScenarioError(f"line {lineno}: an exit status is 0 to 255")
        elif verb == "at":
            scn.cells.append(parse_cell_check(rest, lineno))
        elif verb in ("file", "nofile"):
            name, _, text = rest.partition(" ")
            if not name or (verb == "file") != bool(text.strip()):
                raise ScenarioError(f"line {lineno}: {verb} wants a file name"
                                    + (" and its text" if verb == "file" else " alone"))
            scn.files.append((lineno, name, text.strip() if verb == "file" else None))
        elif verb == "cpu":
            if rest not in CPUS:
                raise ScenarioError(f"line {lineno}: cpu wants one of {', '.join(CPUS)}")
            scn.cpu = rest
        elif verb == "emulators":
            names = rest.split()
            if not names or any(n not in EMULATORS for n in names):
                raise ScenarioError(f"line {lineno}: emulators wants names from {', '.join(EMULATORS)}")
            scn.emulators = names
        else:
            raise ScenarioError(f"line {lineno}: unknown directive {verb!r}")
    if scn.command is None:
        raise ScenarioError("no run line")
    if scn.cpu is not None:
        lacking = [e for e in scn.emulators if e not in CPUS[scn.cpu]]
        if lacking:
            raise ScenarioError(f"cpu {scn.cpu}: {', '.join(lacking)} cannot emulate it "
                                f"(add: emulators {' '.join(CPUS[scn.cpu])})")
    return scn
