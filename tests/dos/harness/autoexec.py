"""What the emulated PC is and what it runs: the same machine and DOS commands on either emulator."""

SCREEN_FILE = "SCREEN.BIN"
SCREEN_SAVER = "SCRSAVE.COM"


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
