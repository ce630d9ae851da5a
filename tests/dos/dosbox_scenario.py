#!/usr/bin/env python3
"""Runs one DOS scenario end to end on one of two emulators, keys typed at it, output checked.

usage: dosbox_scenario.py SCENARIO.scn --programs DIR [--programs DIR ...] [--emulator E] [options]

The emulators: `dosbox` (DOSBox under its own Xvfb, keys typed with xdotool) and `dosbox-x` (DOSBox-X
compiled to WebAssembly, headless under Node, keys sent by dosbox-x/runner.js). Both share the
scenario parser and every check; only starting, typing and reading the emulated drive differ.

The scenario file (see tests/dos/README.md) names the program and its command line, the keys to type,
and what must come out: the program's standard output, its exit status, and optionally cells of the
text screen it left behind. After the program ends the harness types a command at the DOS prompt and
waits for the file it writes, which proves that the keyboard still works. Exit status 0 when everything
matched, 1 on a mismatch or timeout, 2 on a bad scenario or a missing tool. Nothing started here
outlives the harness.
"""

import argparse
import ast
import ctypes
import difflib
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
import dosbox_x  # noqa: E402

DEFAULTS = {"cycles": 20000, "timeout": 60.0, "settle": 1.0, "delay": 0.15}
SCREEN_FILE = "SCREEN.BIN"
SCREEN_SAVER = "SCRSAVE.COM"
ALIVE_COMMAND = "echo alive > ALIVE.TXT"
KEY_ACTIONS = ("key", "down", "up")
EMULATORS = ("dosbox", "dosbox-x")
# Processors a scenario can ask for ([cpu] cputype), and the emulators that have them: DOSBox 0.74
# emulates nothing older than a 386.
CPUS = {"8086": ("dosbox-x",), "286": ("dosbox-x",)}
MARKER_WAIT = 0.05  # seconds between two looks for a file or a window
# The emulator's own, or the shell's, for a setup line; not in the programs folder.
DOS_COMMANDS = ("MOUNT", "IMGMOUNT", "SET", "KEYB", "CHCP")
DATA_FILES = (".KBL",)  # keyboard layout files found in a programs folder go onto C: as well
# Failures that the emulator's log may explain.
LOG_WORTHY = ("timeout", "prompt", "crash", "xvfb", "xdotool", "emulator")


class ScenarioError(Exception):
    """The scenario file or the command line is wrong: nothing was run."""


class Failed(Exception):
    """The scenario ran and something did not happen in time; kind names the check that failed."""

    def __init__(self, message, kind="timeout"):
        super().__init__(message)
        self.kind = kind


# ---------------------------------------------------------------- scenario file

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


def status_probes(expected):
    """Errorlevels to test: enough to name the real status when it is small, and exact around the
    expected one (`if errorlevel N` is true for N and above)."""
    return sorted({n for n in list(range(1, 11)) + [expected, expected + 1] if 1 <= n <= 255})


def autoexec(scn):
    """The DOS commands that run the program and leave marker files behind, on either emulator."""
    lines = [
        "@echo off",
        *scn.setup,
        "echo start > START.TXT",
        f"{scn.command} > OUT.TXT",
    ]
    # DOS opens the redirection even when the condition is false: the contents tell, not the file.
    lines += [f"if errorlevel {n} echo {n} > EL{n}.TXT" for n in status_probes(scn.expected_status)]
    if scn.cells:
        lines.append(f"{SCREEN_SAVER} {SCREEN_FILE}")
    lines.append("echo done > DONE.TXT")
    return lines


def machine_config(scn):
    """The emulated PC, the same on either emulator."""
    cpu = [f"cputype={scn.cpu}"] if scn.cpu else []  # DOSBox-X runs an 8086 or 286 on core=normal
    return ["[dosbox]", "machine=svga_s3", "memsize=16",
            "[cpu]", "core=normal", *cpu, f"cycles=fixed {scn.settings['cycles']}"]


def dosbox_config(scn, folder):
    lines = [
        "[sdl]", "output=surface", "usescancodes=false", "autolock=false", "waitonerror=false",
        *machine_config(scn),
        "[mixer]", "nosound=true",
        "[speaker]", "pcspeaker=false",
        "[dos]", "keyboardlayout=none",
        "[autoexec]",
        f'mount c "{folder}"',
        "c:",
        *autoexec(scn),
    ]
    # No exit: the DOS prompt stays and takes the typed proof command.
    return "\r\n".join(lines) + "\r\n"


# ---------------------------------------------------------------- processes

def die_with_parent():
    """Runs in the child before exec: its own process group, and a kill when the harness dies."""
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    except (OSError, AttributeError):
        pass


class Processes:
    """Every process group this scenario started; stop() ends them all."""

    def __init__(self):
        self.started = []

    def start(self, argv, **kwargs):
        p = subprocess.Popen(argv, start_new_session=True, preexec_fn=die_with_parent, **kwargs)
        self.started.append(p)
        return p

    def stop(self):
        for p in reversed(self.started):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        end = time.monotonic() + 3
        for p in reversed(self.started):
            try:
                p.wait(max(0.1, end - time.monotonic()))
            except subprocess.TimeoutExpired:
                pass
            try:
                os.killpg(p.pid, signal.SIGKILL)  # whatever is left of its group
            except (ProcessLookupError, PermissionError):
                pass
            try:
                p.wait(2)
            except subprocess.TimeoutExpired:
                pass
        self.started = []


class Deadline:
    def __init__(self, seconds):
        self.seconds = seconds
        self.end = time.monotonic() + seconds

    def left(self):
        return self.end - time.monotonic()

    def check(self, doing, kind="timeout"):
        if self.left() <= 0:
            raise Failed(f"timeout: the scenario took more than {self.seconds:g} s ({doing})", kind)


def wait_for(predicate, deadline, doing, also_alive=(), kind="timeout"):
    while True:
        value = predicate()
        if value:
            return value
        for p, what in also_alive:
            if p.poll() is not None:
                raise Failed(f"{what} ended (status {p.returncode}) while {doing}", "crash")
        deadline.check(doing, kind)
        time.sleep(MARKER_WAIT)


def start_xvfb(procs, deadline, log):
    read_fd, write_fd = os.pipe()
    try:
        # -noreset: otherwise each xdotool that disconnects before DOSBox connects resets the server,
        # and a DOSBox connecting during the reset finds no display.
        xvfb = procs.start(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "800x600x24",
                            "-nolisten", "tcp", "-noreset", "-ardelay", "60000", "-arinterval", "60000"],
                           pass_fds=(write_fd,), stdout=log, stderr=log)
    finally:
        os.close(write_fd)
    got = b""
    try:
        os.set_blocking(read_fd, False)
        while not got.endswith(b"\n"):
            try:
                chunk = os.read(read_fd, 16)
                if not chunk:
                    raise Failed("Xvfb ended before it named its display", "xvfb")
                got += chunk
            except BlockingIOError:
                if xvfb.poll() is not None:
                    raise Failed(f"Xvfb ended (status {xvfb.returncode}) before it named its display",
                                 "xvfb")
                deadline.check("starting Xvfb")
                time.sleep(MARKER_WAIT)
    finally:
        os.close(read_fd)
    return xvfb, ":" + got.decode().strip()


def right_modifiers_alone(display, deadline):
    """xdotool presses the first key of a modifier's map before any other key of that map, so
    Control_R would arrive as Left Ctrl then Right Ctrl (likewise Alt_R, Shift_R). Taking the
    right-hand keys out of the modifier map makes each X key name one key on the PC."""
    def xkbcomp(*args, text=None):
        try:
            return subprocess.run(["xkbcomp", *args], input=text, capture_output=True, text=True,
                                  timeout=max(1.0, min(20.0, deadline.left())))
        except subprocess.TimeoutExpired:
            raise Failed("xkbcomp hung", "xvfb") from None
    got = xkbcomp("-xkb", display, "-")
    if got.returncode != 0:
        raise Failed(f"cannot read the keymap: {got.stderr.strip()[-300:]}", "xvfb")
    keymap = re.sub(r"^\s*modifier_map \w+ \{ <(RCTL|RALT|RTSH)> \};\n", "", got.stdout, flags=re.M)
    put = xkbcomp("-", display, text=keymap)
    if put.returncode != 0:
        raise Failed(f"cannot load the keymap: {put.stderr.strip()[-300:]}", "xvfb")


def note_held(held, verb, name):
    """Keeps held, the keys down in the order pressed, up to date after a key step."""
    if verb == "down" and name not in held:
        held.append(name)
    elif verb == "up" and name in held:
        held.remove(name)


class Keyboard:
    """xdotool on one display, one event at a time with a pause after each."""

    def __init__(self, display, deadline, delay):
        self.env = dict(os.environ, DISPLAY=display)
        self.deadline = deadline
        self.delay = delay
        self.held = []

    def run(self, *args):
        self.deadline.check("typing")
        try:
            r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                               timeout=max(1.0, self.deadline.left()))
        except subprocess.TimeoutExpired:
            raise Failed(f"xdotool {' '.join(args)} hung", "xdotool") from None
        if r.returncode != 0 or "No such key name" in r.stderr or "Invalid key" in r.stderr:
            raise Failed(f"xdotool {' '.join(args)}: {(r.stderr or r.stdout).strip()}", "xdotool")
        return r.stdout

    def find_window(self):
        def search():
            try:
                r = subprocess.run(["xdotool", "search", "--name", "DOSBox"], env=self.env,
                                   capture_output=True, text=True, timeout=5)
            except subprocess.TimeoutExpired:
                return None
            ids = r.stdout.split()
            return ids[-1] if ids else None
        return search

    def focus(self, window):
        self.run("windowfocus", window)

    def press(self, steps):
        """Key events in one xdotool run, with its own sleeps in between: a new xdotool for each
        event can take longer than the keyboard's repeat delay on a loaded machine. A key step is a
        down and an up, each followed by the delay."""
        argv = []
        for verb, names in steps:
            for name in names:
                for edge in (["down", "up"] if verb == "key" else [verb]):
                    argv += ["key" + edge, name, "sleep", f"{self.delay:g}"]
                note_held(self.held, verb, name)
        self.run(*argv)

    def type(self, text, delay=None):
        delay = self.delay if delay is None else delay
        self.run("type", "--delay", str(int(delay * 1000)), text)
        time.sleep(delay)

    def release_all(self):
        if self.held:
            self.press([("up", list(reversed(self.held)))])


def screenshot(display, window, path, deadline):
    tool = shutil.which("import", path="/usr/bin:" + os.environ.get("PATH", ""))
    if tool is None:
        raise Failed("no screenshot tool: ImageMagick's import is missing (apt-get install imagemagick)",
                     "screenshot")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    r = subprocess.run([tool, "-display", display, "-window", window, path], capture_output=True,
                       text=True, timeout=max(1.0, min(20.0, deadline.left())))
    if r.returncode != 0:
        raise Failed(f"screenshot failed: {r.stderr.strip()}", "screenshot")


# ---------------------------------------------------------------- the two emulators

class Dosbox:
    """DOSBox on an Xvfb display of its own; the C: drive is a host folder."""
    tools = ("Xvfb", "xkbcomp", "dosbox", "xdotool")
    # The proof command goes out at this pace whatever the scenario's delay: DOSBox drops keys typed
    # faster than its event loop takes them, and a lost letter would blame a working keyboard.
    proof_delay = 0.05

    def __init__(self, scn, programs, work, deadline, procs, log, log_out):
        self.scn, self.deadline, self.procs, self.log = scn, deadline, procs, log
        self.folder = os.path.join(work, "c")
        self.home = os.path.join(work, "home")  # DOSBox writes its own settings under HOME
        os.makedirs(self.folder)
        os.makedirs(self.home)
        for name, src in programs.items():
            shutil.copyfile(src, os.path.join(self.folder, name))
        self.conf = os.path.join(work, "box.conf")
        with open(self.conf, "w", newline="") as f:
            f.write(dosbox_config(scn, self.folder))
        self.log_out = log_out
        self.alive = []

    def start(self):
        xvfb, self.display = start_xvfb(self.procs, self.deadline, self.log)
        print(f"{self.scn.name}: Xvfb {xvfb.pid} on display {self.display}", file=self.log_out, flush=True)
        right_modifiers_alone(self.display, self.deadline)
        # x11 only: without a display SDL would fall back to drawing text into the log.
        env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   HOME=self.home)
        box = self.procs.start(["dosbox", "-conf", self.conf], env=env, cwd=os.path.dirname(self.conf),
                               stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        self.alive = [(box, "DOSBox"), (xvfb, "Xvfb")]
        self.keys = Keyboard(self.display, self.deadline, self.scn.settings["delay"])
        self.window = wait_for(self.keys.find_window(), self.deadline, "looking for the DOSBox window",
                               self.alive)
        self.keys.focus(self.window)

    def read(self, name):
        return read_dos_file(self.folder, name)

    def press(self, steps):
        self.keys.press(steps)

    def type(self, text, delay=None):
        self.keys.type(text, delay)

    def release_all(self):
        self.keys.release_all()

    def shot(self, path):
        screenshot(self.display, self.window, path, self.deadline)

    def stop(self):
        pass


class DosboxX:
    """DOSBox-X under Node (dosbox-x/runner.js); the C: drive lives in the emulator and is read back
    through its file interface."""
    tools = ("node",)
    proof_delay = 0.03  # seconds after each key event of the proof command
    ANSWER_WAIT = 20.0  # seconds for one request; starting the emulator is the slow one

    def __init__(self, scn, programs, work, deadline, procs, log, log_out):
        self.scn, self.deadline, self.procs, self.log = scn, deadline, procs, log
        self.programs = programs
        self.copies = os.path.join(work, "c")  # what was read back, for --keep
        os.makedirs(self.copies)
        self.delay = scn.settings["delay"]
        self.held = []
        self.alive = []
        self.runner = None
        if not os.path.isdir(os.path.join(os.path.dirname(dosbox_x.RUNNER), "node_modules", "emulators")):
            raise Failed("DOSBox-X is not installed: run npm ci in tests/dos/dosbox-x "
                         "(scripts/test does)", "emulator")

    def answer_wait(self):
        """Seconds to wait for the runner's answer: within the scenario's deadline, at least one."""
        return max(1.0, min(self.ANSWER_WAIT, self.deadline.left()))

    def ask(self, **request):
        try:
            return self.runner.ask(self.answer_wait(), **request)
        except dosbox_x.RunnerError as e:
            self.deadline.check(f"talking to DOSBox-X ({request['op']})")
            raise Failed(str(e), "emulator") from None

    def start(self):
        conf = "\r\n".join([*machine_config(self.scn),
                              "[autoexec]", "mount c .", "c:", *autoexec(self.scn)]) + "\r\n"
        proc = self.procs.start(["node", dosbox_x.RUNNER], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=self.log)
        self.runner = dosbox_x.Runner(proc)
        self.alive = [(proc, "the DOSBox-X runner")]
        self.ask(op="start", conf=conf,
                 files=[{"name": name, "source": src} for name, src in self.programs.items()])

    def read(self, name):
        if self.runner is None:
            return None
        try:
            data = self.runner.read(name, self.answer_wait())
        except dosbox_x.RunnerError as e:
            raise Failed(str(e), "emulator") from None
        if data is not None:
            with open(os.path.join(self.copies, name), "wb") as f:
                f.write(data)
        return data

    def send(self, name, down):
        code = dosbox_x.key_code(name)
        if code is None:
            raise Failed(f"DOSBox-X has no key for the X key name {name!r}", "keys")
        self.ask(op="key", code=code, down=down)

    def press(self, steps):
        for verb, names in steps:
            for name in names:
                for down in ([True, False] if verb == "key" else [verb == "down"]):
                    self.send(name, down)
                    time.sleep(self.delay)
                note_held(self.held, verb, name)

    def type(self, text, delay=None):
        delay = self.delay if delay is None else delay
        for ch in text:
            keys = dosbox_x.char_keys(ch)
            if keys is None:
                raise Failed(f"DOSBox-X cannot type {ch!r}", "keys")
            shifted, name = keys
            names = (["Shift_L"] if shifted else []) + [name]
            for n in names:
                self.send(n, True)
                time.sleep(delay)
            for n in reversed(names):
                self.send(n, False)
                time.sleep(delay)

    def release_all(self):
        if self.held:
            self.press([("up", list(reversed(self.held)))])

    def shot(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.ask(op="shot", file=os.path.abspath(path))

    def stop(self):
        # Its own log, what the DOS console showed included, goes to the scenario's log file.
        if self.runner and self.alive and self.alive[0][0].poll() is None:
            try:
                said = self.runner.ask(3.0, op="log")["log"]
                self.log.write(said.encode("utf-8", "replace"))
                self.log.flush()
                self.runner.ask(5.0, op="exit")
            except dosbox_x.RunnerError:
                pass


BACKENDS = {"dosbox": Dosbox, "dosbox-x": DosboxX}


# ---------------------------------------------------------------- checks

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


# ---------------------------------------------------------------- one run

def find_programs(dirs, needed):
    found = {}
    for d in dirs:
        if os.path.isdir(d):
            for entry in sorted(os.listdir(d)):
                if entry.upper().endswith((".COM",) + DATA_FILES) and entry.upper() not in found:
                    found[entry.upper()] = os.path.join(d, entry)
    missing = [n for n in needed if n.upper() not in found]
    if missing:
        raise ScenarioError(f"not built: {', '.join(missing)} (looked in {', '.join(dirs)})")
    return found


def replay_environment(scn, programs):
    """The scenario's `setup set NAME=VALUE` lines for the replay, and the folders of the layout
    files the DOS run had (VEXEL_LAYOUTS), so that the host reads keys as the DOS run did."""
    env = dict(os.environ)
    for command in scn.setup:
        words = command.split(None, 1)
        if words[0].upper() == "SET" and len(words) == 2 and "=" in words[1]:
            name, value = words[1].split("=", 1)
            env[name.strip()] = value
    dirs = sorted({os.path.dirname(p) for n, p in programs.items() if n.endswith(DATA_FILES)})
    if dirs:
        env["VEXEL_LAYOUTS"] = ";".join(dirs)
    return env


def replay_mode(scn):
    """The mode of a test-program run whose key lines the host build can replay (1 or 2), else None.
    A run expected to print nothing (one stopped before its mode began) has nothing to replay."""
    words = scn.command.split()
    if not scn.expected_lines:
        return None
    if words[0].upper() in ("VEXTEST", "VEXTEST.COM") and len(words) == 2 and words[1] in ("1", "2"):
        return words[1]
    return None


def replay_check(replay, mode, actual, work, env=None):
    """vexel-replay MODE --check OUT.TXT: the host build must print the same key lines for the raw
    bytes the DOS run printed. None when it agrees."""
    out = os.path.join(work, "OUT-replay.TXT")
    with open(out, "wb") as f:
        f.write(actual)
    try:
        r = subprocess.run([replay, mode, "--check", out], capture_output=True, timeout=30, env=env)
    except (OSError, subprocess.TimeoutExpired) as e:
        return f"vexel-replay {mode} --check did not run: {e}"
    if r.returncode == 0:
        return None
    said = (r.stdout + r.stderr).decode("utf-8", "replace").strip()
    return f"the host build disagrees (vexel-replay {mode} --check, status {r.returncode}):\n{said}"


def run_scenario(scn, args, log_out):
    backend_class = BACKENDS[args.emulator]
    if args.emulator not in scn.emulators:
        raise ScenarioError(f"this scenario does not run on {args.emulator} (emulators line)")
    for tool in backend_class.tools:
        if shutil.which(tool) is None:
            raise ScenarioError(f"{tool} is not installed (scripts/test installs it)")
    needed = [SCREEN_SAVER] if scn.cells else []
    for command in [scn.command] + scn.setup:
        program = command.split()[0]
        if program.upper() not in DOS_COMMANDS:
            needed.append(program if "." in program else program + ".COM")
    programs = find_programs(args.programs, needed)

    timeout = args.timeout if args.timeout is not None else scn.settings["timeout"]
    deadline = Deadline(timeout)
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix=f"vexel-{scn.name}-{args.emulator}-")
    procs = Processes()
    problems = []
    log_path = os.path.join(work, "emulator.log")
    try:
        with open(log_path, "wb") as log:
            box = backend_class(scn, programs, work, deadline, procs, log, log_out)
            try:
                box.start()
                alive = box.alive
                wait_for(lambda: box.read("START.TXT") is not None, deadline,
                         "waiting for the program to start", alive)
                time.sleep(scn.settings["settle"])
                timing = {"start": time.monotonic() - started}

                actions = list(scn.actions)
                while actions:
                    lineno, verb, arg = actions.pop(0)
                    if verb in KEY_ACTIONS:
                        steps = [(verb, arg)]
                        while actions and actions[0][1] in KEY_ACTIONS:
                            steps.append(actions.pop(0)[1:])
                        box.press(steps)
                    elif verb == "type":
                        box.type(arg)
                    elif verb == "wait":
                        time.sleep(arg)
                    elif verb == "await":
                        wait_for(lambda: arg in (box.read("OUT.TXT") or b"").decode("cp437"),
                                 deadline, f"waiting for {arg!r} in the output (line {lineno})", alive)
                    elif verb == "shot" and args.screenshot:
                        box.shot(args.screenshot)
                    deadline.check(f"after line {lineno}")

                wait_for(lambda: box.read("DONE.TXT") is not None, deadline,
                         "waiting for the program to end", alive)
                timing["end"] = time.monotonic() - started
                box.release_all()
                # Esc first drops anything left on the prompt's line, then the proof command.
                box.press([("key", ["Escape"])])
                box.type(ALIVE_COMMAND, box.proof_delay)
                box.press([("key", ["Return"])])
                # Without case: a lock key that the scenario left on inverts what the prompt types.
                wait_for(lambda: file_says(box.read, "ALIVE.TXT", "alive", any_case=True), deadline,
                         "waiting for the DOS prompt to take the typed command (is the keyboard dead?)",
                         alive, "prompt")
                timing["alive"] = time.monotonic() - started

                actual = box.read("OUT.TXT")
                probes = status_probes(scn.expected_status)
                status, exact = exit_status(box.read, probes)
                screen = box.read(SCREEN_FILE) if scn.cells else None
                files = {name: box.read(name) for _, name, _ in scn.files}
            finally:
                box.stop()

        if actual is None:
            problems.append(("output", "OUT.TXT was not written"))
        else:
            if args.output:
                with open(args.output, "wb") as f:
                    f.write(actual)
            diff = output_diff(scn.expected_lines, actual, args.defines)
            if diff:
                problems.append(("output", "standard output differs:\n" + diff))
            mode = replay_mode(scn)
            if args.replay and mode:
                disagreement = replay_check(args.replay, mode, actual, work,
                                            replay_environment(scn, programs))
                if disagreement:
                    problems.append(("replay", disagreement))
        if status != scn.expected_status or not exact:
            problems.append(("status", f"exit status {status}{'' if exact else ' or more'}, "
                                       f"expected {scn.expected_status}"))
        for lineno, name, text in scn.files:
            data = files[name]
            if text is None and data is not None:
                problems.append(("files", f"{name} exists, and should not (line {lineno})"))
            elif text is not None and not file_says(files.get, name, text):
                found = "missing" if data is None else repr(data.decode("cp437"))
                problems.append(("files", f"{name}: {found}, expected {text!r} (line {lineno})"))
        if scn.cells:
            if screen is None or len(screen) != 4000:
                problems.append(("screen", f"{SCREEN_FILE} missing or not 4000 bytes"))
            else:
                problems += [("screen", m) for m in screen_mismatches(screen, scn.cells, args.defines)]
        print(f"{scn.name}: {args.emulator}: program started after {timing['start']:.1f} s, ended after "
              f"{timing['end']:.1f} s, prompt answered after {timing['alive']:.1f} s", file=log_out)
    except Failed as e:
        problems.append((e.kind, str(e)))
    finally:
        # A second Ctrl-C or TERM must not cut the clean-up short; it is acted on afterwards.
        stopping = {signal.SIGINT, signal.SIGTERM, signal.SIGHUP}
        signal.pthread_sigmask(signal.SIG_BLOCK, stopping)
        procs.stop()
        if any(kind in LOG_WORTHY for kind, _ in problems):
            with open(log_path, "rb") as f:
                tail = f.read()[-2000:].decode("utf-8", "replace").strip()
            if tail:
                problems.append(("log", f"{args.emulator} said:\n" + tail))
        if args.keep:
            print(f"{scn.name}: files kept in {work}", file=log_out)
        else:
            shutil.rmtree(work, ignore_errors=True)
        signal.pthread_sigmask(signal.SIG_UNBLOCK, stopping)
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description="Run one DOS scenario in DOSBox or DOSBox-X.")
    ap.add_argument("scenario")
    ap.add_argument("--programs", action="append", default=[], metavar="DIR",
                    help="folder holding .COM files (repeatable; the first one holding a name wins)")
    ap.add_argument("--timeout", type=float, help="whole-scenario limit in seconds (default: the "
                    f"scenario's, else {DEFAULTS['timeout']:g})")
    ap.add_argument("--screenshot", metavar="PNG", help="where the scenario's shot step saves a picture")
    ap.add_argument("--keep", action="store_true", help="keep the scenario's folder for inspection")
    ap.add_argument("--output", metavar="FILE", help="also save the program's standard output (OUT.TXT) here")
    ap.add_argument("--emulator", choices=EMULATORS, default="dosbox",
                    help="dosbox (under Xvfb, the default) or dosbox-x (headless under Node)")
    ap.add_argument("--replay", metavar="PATH", help="vexel-replay of the host build: mode 1 and 2 runs "
                    "of the test program are checked against it")
    ap.add_argument("--define", action="append", default=[], metavar="NAME=VALUE",
                    help="expected lines read {NAME} as VALUE (a build setting, say)")
    args = ap.parse_args(argv)
    args.defines = {}
    for d in args.define:
        name, eq, value = d.partition("=")
        if not eq or not name:
            ap.error(f"--define wants NAME=VALUE, not {d!r}")
        args.defines[name] = value

    def stop(signum, frame):
        raise KeyboardInterrupt(f"signal {signum}")
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, stop)

    try:
        scn = load_scenario(args.scenario, args.emulator)
        if not args.programs:
            raise ScenarioError("no --programs folder given")
        problems = run_scenario(scn, args, sys.stdout)
    except ScenarioError as e:
        print(f"{args.scenario}: {e}", file=sys.stderr)
        return 2
    except KeyboardInterrupt:
        print(f"{args.scenario}: interrupted", file=sys.stderr)
        return 1
    if problems:
        for _, message in problems:
            print(message, file=sys.stderr)
        kinds = [k for k in dict.fromkeys(k for k, _ in problems) if k != "log"]
        # One closing line naming the failed checks, for people and for the harness's own tests.
        print(f"{scn.name}: FAILED: {', '.join(kinds)}", file=sys.stderr)
        return 1
    print(f"{scn.name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
