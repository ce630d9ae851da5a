"""The processes a scenario starts, and the deadline it runs against: nothing outlives the harness."""

import ctypes
import os
import signal
import subprocess
import time

MARKER_WAIT = 0.05  # seconds between two looks for a file or a window


class Failed(Exception):
    """The scenario ran and something did not happen in time; kind names the check that failed."""

    def __init__(self, message, kind="timeout"):
        super().__init__(message)
        self.kind = kind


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
