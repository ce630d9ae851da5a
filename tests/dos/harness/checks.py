"""The checks of a finished run: its standard output, exit status, files and screen against the scenario."""

import difflib
import os
import re


def read_dos_file(folder, name):
    """DOSBox keeps the case it was given; look the name up without case to be safe."""
    for entry in os.listdir(folder):
        if entry.upper() == name.upper():
            with open(os.path.join(folder, entry), "rb") as f:
                return f.read()
    return None


def file_says(read, name, word, any_case=False):
    data = read(name)
    if data is None:
        return False
    said = data.strip().decode("ascii", "replace").strip()
    return said.lower() == word.lower() if any_case else said == word


def exit_status(read, probes):
    """The status that the errorlevel files tell: the highest probe whose file holds its number."""
    status = 0
    for n in probes:
        if file_says(read, f"EL{n}.TXT", str(n)):
            status = n
    exact = status == 0 or status + 1 in probes or status == 255
    return status, exact


def substitute(text, defines):
    for name, value in defines.items():
        text = text.replace("{" + name + "}", value)
    return text


def output_diff(expected_lines, actual, defines):
    """None when the output is the expected lines, each ended by CR LF; else a diff in which every
    line is shown quoted, so that blanks and line ends can be seen."""
    got = actual.decode("cp437").split("\r\n")
    whole = got[-1] == "" and all("\r" not in g and "\n" not in g for g in got[:-1])
    got_lines = got[:-1] if whole else got
    want = []
    for i, (text, pattern) in enumerate(expected_lines):
        text = substitute(text, defines)
        if pattern:
            # A pattern that matches shows as the line it matched.
            if i < len(got_lines) and re.fullmatch(text, got_lines[i]):
                want.append(got_lines[i])
            else:
                want.append("~ " + text)
        else:
            want.append(text)
    if whole and want == got_lines:
        return None
    expected = [repr(line + "\r\n") for line in want]
    shown = [repr(line + "\r\n") for line in got[:-1]] + ([repr(got[-1])] if got[-1] else [])
    diff = difflib.unified_diff(expected, shown, "expected OUT.TXT", "actual OUT.TXT", lineterm="", n=2)
    return "\n".join(diff)


def screen_mismatches(screen, cells, defines):
    """A text names its cells exactly; a pattern must match the row from its column on, and the
    cells it matched are the ones whose attribute counts."""
    out = []
    for lineno, row, col, attr, text, pattern in cells:
        text = substitute(text, defines)
        start = ((row - 1) * 80 + col - 1) * 2
        rest = screen[start:row * 160:2].decode("cp437")
        if pattern:
            found = re.match(text, rest)
            length = found.end() if found else 0
        else:
            length = min(len(text), len(rest))
            found = rest[:len(text)] == text
        attrs = list(screen[start + 1:start + 2 * length:2])
        if found and (attr is None or all(a == attr for a in attrs)):
            continue
        shown = rest[:len(text)] if not pattern else rest.rstrip() or rest[:1]
        where = f"line {lineno}: row {row} column {col}: expected "
        want = f'a match for ~"{text}"' if pattern else repr(text)
        colour = "" if attr is None else f" in {attr:02x}"
        got_attrs = " ".join(f"{a:02x}" for a in (attrs or screen[start + 1:start + 2 * len(shown):2]))
        out.append(f"{where}{want}{colour}, found {shown!r} in {got_attrs}")
    return out
