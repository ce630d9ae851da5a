#!/usr/bin/env python3
"""Packs DOS programs into a .jsdos bundle: a zip of .jsdos/dosbox.conf and the programs."""
import argparse
import os
import sys
import zipfile

# The emulated PC of the DOSBox scenarios: an S3 VGA machine at fixed cycles, no sound, no
# welcome banner of the emulator's own. The autoexec hands over to RUN.BAT when there is one (the
# page writes it from the visitor's choice; the emulator unpacks the bundle after such files, so
# the bundle must not hold one) and otherwise runs the default command line.
DOSBOX_CONF = """\
[sdl]
autolock=false
[dosbox]
startbanner=false
machine=svga_s3
memsize=16
[cpu]
core=normal
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
@echo off
mount c . > NUL
c:
if exist RUN.BAT RUN.BAT
{run}
"""


def add(bundle, name, data):
    """Adds one file with a fixed date, so that the same programs give the same bundle."""
    entry = zipfile.ZipInfo(name, date_time=(1994, 1, 1, 0, 0, 0))
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.external_attr = 0o644 << 16
    bundle.writestr(entry, data)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--output", required=True, help="the .jsdos file to write")
    parser.add_argument("--run", required=True, help="the command line run when there is no RUN.BAT")
    parser.add_argument("programs", nargs="+", help="DOS programs to put on drive C:")
    args = parser.parse_args()

    partial = args.output + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED) as bundle:
        add(bundle, ".jsdos/dosbox.conf", DOSBOX_CONF.format(run=args.run).encode())
        for program in args.programs:
            with open(program, "rb") as f:
                add(bundle, os.path.basename(program).upper(), f.read())
    os.replace(partial, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
