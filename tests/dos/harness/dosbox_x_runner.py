"""DOSBox-X headless under Node: the key codes it takes for X key names, and the pipe to runner.js."""

import base64
import json
import os
import select
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))  # tests/dos
RUNNER = os.path.join(HERE, "dosbox-x", "runner.js")

# js-dos' key codes (mostly GLFW's) for the X key names that scenarios use. Several X names of one key
# (KP_1 and KP_End) are the same key: the keypad sends what Num Lock and Shift make of it.
# Every key of a 105-key keyboard is here: none is left that this emulator cannot send.
KEY_CODES = {
    "space": 32, "apostrophe": 39, "comma": 44, "minus": 45, "period": 46, "slash": 47,
    **{str(d): 48 + d for d in range(10)},
    "semicolon": 59, "equal": 61,
    **{chr(c): c - 32 for c in range(ord("a"), ord("z") + 1)},
    "bracketleft": 91, "backslash": 92, "bracketright": 93, "grave": 96,
    "Escape": 256, "Return": 257, "Tab": 258, "BackSpace": 259, "Insert": 260, "Delete": 261,
    "Right": 262, "Left": 263, "Down": 264, "Up": 265, "Prior": 266, "Page_Up": 266, "Next": 267,
    "Page_Down": 267, "Home": 268, "End": 269,
    "Caps_Lock": 280, "Scroll_Lock": 281, "Num_Lock": 282, "Print": 283, "Pause": 284,
    **{f"F{n}": 289 + n for n in range(1, 13)},
    **{f"KP_{d}": 320 + d for d in range(10)},
    "KP_Insert": 320, "KP_End": 321, "KP_Down": 322, "KP_Next": 323, "KP_Page_Down": 323,
    "KP_Left": 324, "KP_Begin": 325, "KP_Right": 326, "KP_Home": 327, "KP_Up": 328, "KP_Prior": 329,
    "KP_Page_Up": 329, "KP_Decimal": 330, "KP_Delete": 330, "KP_Divide": 331, "KP_Multiply": 332,
    "KP_Subtract": 333, "KP_Add": 334, "KP_Enter": 335,
    "Shift_L": 340, "Control_L": 341, "Alt_L": 342, "Shift_R": 344, "Control_R": 345, "Alt_R": 346,
    "ISO_Level3_Shift": 346,
    # Not GLFW's: GLFW's super keys (343, 347) send nothing here, and its menu code (348) is the
    # additional key of 102-key keyboards (X calls it less, after the character it has in the US layout).
    "Super_L": 377, "Super_R": 383, "Menu": 384, "less": 348,
}

# The characters that `type` and the proof command may hold: (shifted, X key name).
_SHIFTED = dict(zip('!@#$%^&*()_+{}|:"~<>?', "1234567890-=[]\\;'`,./"))
_PLAIN = {" ": "space", "'": "apostrophe", ",": "comma", "-": "minus", ".": "period", "/": "slash",
          ";": "semicolon", "=": "equal", "[": "bracketleft", "\\": "backslash", "]": "bracketright",
          "`": "grave", "\n": "Return"}


def char_keys(ch):
    """(shifted, X key name) for one character of typed text, or None."""
    if ch.isascii() and (ch.isdigit() or ch.islower()):
        return (False, ch)
    if ch.isascii() and ch.isupper():
        return (True, ch.lower())
    if ch in _PLAIN:
        return (False, _PLAIN[ch])
    if ch in _SHIFTED:
        base = _SHIFTED[ch]
        return (True, _PLAIN.get(base, base))
    return None


def key_code(name):
    return KEY_CODES.get(name)


class RunnerError(Exception):
    pass


class Runner:
    """runner.js in a child process: one JSON request a line, one JSON answer a line."""

    def __init__(self, proc):
        self.proc = proc
        self.buffer = b""

    def ask(self, timeout, **request):
        try:
            self.proc.stdin.write((json.dumps(request) + "\n").encode())
            self.proc.stdin.flush()
        except (BrokenPipeError, OSError):
            raise RunnerError("the DOSBox-X runner has gone") from None
        end = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise RunnerError(f"the DOSBox-X runner gave no answer to {request['op']} in {timeout:g} s")
            ready, _, _ = select.select([fd], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise RunnerError(f"the DOSBox-X runner ended (status {self.proc.wait()}) during "
                                      f"{request['op']}")
                self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        answer = json.loads(line)
        if "error" in answer:
            raise RunnerError(f"DOSBox-X runner, {request['op']}: {answer['error']}")
        return answer

    def read(self, name, timeout):
        data = self.ask(timeout, op="read", name=name)["data"]
        return None if data is None else base64.b64decode(data)
