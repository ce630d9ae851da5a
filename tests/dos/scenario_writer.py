"""Writes generated scenario files into scenarios/, or with --check names those out of date."""

import os

SCENARIOS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenarios")


def write_or_check(texts, argv, source, script):
    """texts: file name -> its text. Rewrites the files that differ, or with --check in argv leaves
    them alone and returns 1 when any differs, naming the source they come from and the script."""
    stale = []
    for name, text in texts.items():
        path = os.path.join(SCENARIOS, name)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(name)
            if "--check" not in argv:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    if "--check" in argv and stale:
        print(f"out of date with {source} (run {script}): " + ", ".join(stale))
        return 1
    return 0
