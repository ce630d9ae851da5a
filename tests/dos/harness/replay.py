"""The host build's second opinion: vexel-replay reads the raw bytes the DOS run printed."""

import os
import subprocess

from .scenario import DATA_FILES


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
