#!/usr/bin/env bash
# Compiles the engine as the DOS build does and lists what it needs from outside.
# Usage: engine_m16_check.sh CXX STUB_INCLUDE_DIR OUT_DIR SOURCES...
set -euo pipefail
cxx=$1 stub=$2 out=$3; shift 3
mkdir -p "$out"
rm -f "$out"/*.o
for src in "$@"; do
  "$cxx" -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti -fno-pic -fno-pie \
    -nostdlib -fno-asynchronous-unwind-tables -fno-threadsafe-statics -Wall -Wextra -Werror \
    -nostdinc -isystem "$stub" -isystem "$("$cxx" -print-file-name=include)" \
    -c "$src" -o "$out/$(basename "${src%.cpp}").o"
done
# Everything the engine calls must be the engine's own, the platform's, the console's
# key functions or printf (and what the compiler may emit for copies).
platform='vexel_port_in|vexel_port_out|vexel_irq_disable|vexel_irq_enable|vexel_vector9_get|vexel_vector9_set|vexel_keyboard_entry|vexel_keyboard_options_entry|vexel_keyboard_chain_entry|vexel_bios_keyboard|vexel_at_exit'
allowed="^($platform|console_getch|console_kbhit|printf|memset|memcpy|memmove)\$"
defined=$(nm --defined-only "$out"/*.o | awk 'NF==3 {print $3}' | sort -u)
bad=$(nm -u "$out"/*.o | awk '{print $2}' | sort -u | grep -vxF -f <(echo "$defined") | grep -vE "$allowed" || true)
if [[ -n $bad ]]; then
  echo "the engine needs what no DOS platform gives:" $bad >&2
  exit 1
fi
# No constructors may run before main on DOS.
if nm "$out"/*.o | grep -qE '_GLOBAL__sub_I|\.init_array'; then
  echo "the engine has static constructors" >&2
  exit 1
fi
for sec in .init_array .ctors; do
  if objdump -h "$out"/*.o | grep -qF "$sec"; then
    echo "the engine has a $sec section" >&2
    exit 1
  fi
done
echo "engine compiles for 16-bit real mode: $# files"
