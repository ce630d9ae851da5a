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

This is its command line; the package harness/ holds the rest, one module per concern.
"""

import argparse
import signal
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from harness.run import run_scenario  # noqa: E402
from harness.scenario import DEFAULTS, EMULATORS, ScenarioError, load_scenario  # noqa: E402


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
