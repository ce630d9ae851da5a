#!/usr/bin/env bash
# Checks the engine's objects of the DOS build (members of libvexel.a) for what they need from outside.
# Usage: engine_m16_check.sh LIBVEXEL.A WORK_DIR ENGINE_SOURCES...
set -euo pipefail
archive=$(realpath "$1") out=$2; shift 2
rm -rf "$out"
mkdir -p "$out"
# The engine's members are those named after an engine source (decode.cpp -> decode.cpp.obj,
# decode.cpp.o or decode.o).
members=()
for member in $(ar t "$archive"); do
  stem=${member%.obj}; stem=${stem%.o}; stem=${stem%.cpp}
  for src in "$@"; do
    if [[ $(basename "${src%.cpp}") == "$stem" ]]; then members+=("$member"); fi
  done
done
if [[ ${#members[@]} -ne $# ]]; then
  echo "$archive holds ${#members[@]} of the $# engine sources: ${members[*]}" >&2
  exit 1
fi
(cd "$out" && ar x "$archive" "${members[@]}")
objects=("${members[@]/#/$out/}")
if objdump -f "${objects[@]}" | grep 'file format' | grep -qv 'file format elf32-i386$'; then
  echo "$archive holds objects that are not the DOS build's (elf32-i386)" >&2
  exit 1
fi
# Everything the engine calls must be the engine's own, the platform's or printf (and what the
# compiler may emit for copies).
platform='vxplat_port_in|vxplat_port_out|vxplat_irq_disable|vxplat_irq_enable|vxplat_vector9_get|vxplat_vector9_set|vxplat_irq1_stub_address|vxplat_irq1_options_stub_address|vxplat_irq1_chain_target_set|vxplat_bios_keyboard|vxplat_ticks|vxplat_timer_tick_set|vxplat_escape|vxplat_handler_stack_call|vxplat_handler_stack_call_last|vxplat_at_exit|vxplat_at_termination|vxplat_console_getch|vxplat_console_kbhit|vxplat_read_file|vxplat_getenv|vxplat_program_dir|vxplat_codepage'
allowed="^($platform|printf|memset|memcpy|memmove)\$"
defined=$(nm --defined-only "${objects[@]}" | awk 'NF==3 {print $3}' | sort -u)
bad=$(nm -u "${objects[@]}" | awk '{print $2}' | sort -u | grep -vxF -f <(echo "$defined") | grep -vE "$allowed" || true)
if [[ -n $bad ]]; then
  echo "the engine needs what no DOS platform gives:" $bad >&2
  exit 1
fi
# No constructors may run before main on DOS.
if nm "${objects[@]}" | grep -qE '_GLOBAL__sub_I|\.init_array'; then
  echo "the engine has static constructors" >&2
  exit 1
fi
for sec in .init_array .ctors; do
  if objdump -h "${objects[@]}" | grep -qF "$sec"; then
    echo "the engine has a $sec section" >&2
    exit 1
  fi
done
echo "the DOS build's engine objects are fit for 16-bit real mode: $# files"
