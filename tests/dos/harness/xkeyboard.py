"""The X side of DOSBox: an Xvfb display of its own, its keymap, keys typed with xdotool, pictures."""

import os
import re
import shutil
import subprocess
import time

from .processes import MARKER_WAIT, Failed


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


class Keyboard:
    """xdotool on one display, one event at a time with a pause after each."""

    def __init__(self, display, deadline, delay):
        self.env = dict(os.environ, DISPLAY=display)
        self.deadline = deadline
        self.delay = delay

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
        self.run(*argv)

    def type(self, text, delay=None):
        delay = self.delay if delay is None else delay
        self.run("type", "--delay", str(int(delay * 1000)), text)
        time.sleep(delay)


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
