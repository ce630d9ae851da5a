"""The DOSBox-X back end: the driver that starts DOSBox-X under Node, types at it and reads its drive."""

import os
import subprocess
import time

from . import dosbox_x_runner
from .autoexec import autoexec, machine_config
from .processes import Failed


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
        self.alive = []
        self.proc = self.runner = None
        runner_dir = os.path.dirname(dosbox_x_runner.RUNNER)
        if not os.path.isdir(os.path.join(runner_dir, "node_modules", "emulators")):
            raise Failed("DOSBox-X is not installed: run npm ci in tests/dos/dosbox-x "
                         "(scripts/test does)", "emulator")

    def answer_wait(self):
        """Seconds to wait for the runner's answer: within the scenario's deadline, at least one."""
        return max(1.0, min(self.ANSWER_WAIT, self.deadline.left()))

    def ask(self, **request):
        try:
            return self.runner.ask(self.answer_wait(), **request)
        except dosbox_x_runner.RunnerError as e:
            self.deadline.check(f"talking to DOSBox-X ({request['op']})")
            raise Failed(str(e), "emulator") from None

    def start(self):
        conf = "\r\n".join([*machine_config(self.scn),
                              "[autoexec]", "mount c .", "c:", *autoexec(self.scn)]) + "\r\n"
        self.proc = self.procs.start(["node", dosbox_x_runner.RUNNER], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.log)
        self.runner = dosbox_x_runner.Runner(self.proc)
        self.alive = [(self.proc, "the DOSBox-X runner")]
        self.ask(op="start", conf=conf,
                 files=[{"name": name, "source": src} for name, src in self.programs.items()])

    def read(self, name):
        if self.runner is None:
            return None
        try:
            data = self.runner.read(name, self.answer_wait())
        except dosbox_x_runner.RunnerError as e:
            raise Failed(str(e), "emulator") from None
        if data is not None:
            with open(os.path.join(self.copies, name), "wb") as f:
                f.write(data)
        return data

    def send(self, name, down):
        code = dosbox_x_runner.key_code(name)
        if code is None:
            raise Failed(f"DOSBox-X has no key for the X key name {name!r}", "keys")
        self.ask(op="key", code=code, down=down)

    def press(self, steps):
        for verb, names in steps:
            for name in names:
                for down in ([True, False] if verb == "key" else [verb == "down"]):
                    self.send(name, down)
                    time.sleep(self.delay)

    def type(self, text, delay=None):
        delay = self.delay if delay is None else delay
        for ch in text:
            keys = dosbox_x_runner.char_keys(ch)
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

    def shot(self, path):
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.ask(op="shot", file=os.path.abspath(path))

    def stop(self):
        # Its own log, what the DOS console showed included, goes to the scenario's log file.
        if self.runner and self.proc.poll() is None:
            try:
                said = self.runner.ask(3.0, op="log")["log"]
                self.log.write(said.encode("utf-8", "replace"))
                self.log.flush()
                self.runner.ask(5.0, op="exit")
            except dosbox_x_runner.RunnerError:
                pass
