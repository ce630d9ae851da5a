"""The DOSBox back end: its configuration file, and the driver that starts it and types at it."""

import os
import shutil
import subprocess

from .autoexec import autoexec, machine_config
from .checks import read_dos_file
from .processes import wait_for
from .xkeyboard import Keyboard, right_modifiers_alone, screenshot, start_xvfb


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

    def shot(self, path):
        screenshot(self.display, self.window, path, self.deadline)

    def stop(self):
        pass
