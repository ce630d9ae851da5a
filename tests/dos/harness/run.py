"""One run of a scenario on one emulator: start it, type the keys, prove the keyboard, check."""

import os
import shutil
import signal
import tempfile
import time

from .autoexec import SCREEN_FILE, SCREEN_SAVER, status_probes
from .checks import exit_status, file_says, output_diff, screen_mismatches
from .dosbox import Dosbox
from .dosbox_x import DosboxX
from .processes import Deadline, Failed, Processes, wait_for
from .replay import replay_check, replay_environment, replay_mode
from .scenario import DATA_FILES, DOS_COMMANDS, KEY_ACTIONS, ScenarioError

ALIVE_COMMAND = "echo alive > ALIVE.TXT"
# Failures that the emulator's log may explain.
LOG_WORTHY = ("timeout", "prompt", "crash", "xvfb", "xdotool", "emulator")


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


BACKENDS = {"dosbox": Dosbox, "dosbox-x": DosboxX}


def note_held(held, verb, name):
    """Keeps held, the keys down in the order pressed, up to date after a key step."""
    if verb == "down" and name not in held:
        held.append(name)
    elif verb == "up" and name in held:
        held.remove(name)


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
                held = []  # keys the scenario left down, let go of before the proof command
                while actions:
                    lineno, verb, arg = actions.pop(0)
                    if verb in KEY_ACTIONS:
                        steps = [(verb, arg)]
                        while actions and actions[0][1] in KEY_ACTIONS:
                            steps.append(actions.pop(0)[1:])
                        box.press(steps)
                        for step_verb, names in steps:
                            for name in names:
                                note_held(held, step_verb, name)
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
                if held:
                    box.press([("up", list(reversed(held)))])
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
