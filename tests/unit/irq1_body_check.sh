#!/usr/bin/env bash
# Checks the machine code of the keyboard interrupt bodies of the DOS build (they run on the
# interrupted program's stack): no data through SS (no ESP, SP, EBP or BP in any operand, no
# segment override), no push or pop, no string instruction, no call but the one onto the
# handler's stack.
# Usage: irq1_body_check.sh LIBVEXEL.A WORK_DIR
set -euo pipefail
archive=$(realpath "$1") out=$2
rm -rf "$out"
mkdir -p "$out"
# Members are named after their sources: handler.cpp.obj, or handler.cpp.o.
members=()
for member in $(ar t "$archive"); do
  case $member in handler.cpp.o|handler.cpp.obj|handler_options.cpp.o|handler_options.cpp.obj) members+=("$member");; esac
done
if [[ ${#members[@]} -ne 2 ]]; then
  echo "$archive holds ${#members[@]} of the two bodies' objects: ${members[*]}" >&2
  exit 1
fi
(cd "$out" && ar x "$archive" "${members[@]}")
bad='%[e]?(sp|bp)\b|%(ss|es|fs|gs|cs|ds):|\b(push|pop|enter|leave|pushf|popf)[lw]?\b|\b(rep[a-z]*|movs[bwl]?|stos[bwl]?|cmps[bwl]?|scas[bwl]?|lods[bwl]?|ins[bwl]|outs[bwl])\b'
found=0 checked=0
for member in "${members[@]}"; do
  listing=$(objdump -d -r -m i8086 --no-show-raw-insn "$out/$member")
  # One function per section (-ffunction-sections): keep the bodies' own listings.
  body=$(awk '/^[0-9a-f]+ <vexel_irq1_[a-z_]*body>:$/ {on=1; print; next} /^[0-9a-f]+ </ {on=0} on' <<<"$listing")
  names=$(grep -oE '<vexel_irq1_[a-z_]*body>:' <<<"$body" | tr -d '<>:' || true)
  for name in $names; do checked=$((checked + 1)); done
  if grep -nE "$bad" <<<"$body" >"$out/bad.txt"; then
    echo "$member: a keyboard interrupt body would use the interrupted stack or ES:" >&2
    cat "$out/bad.txt" >&2
    found=1
  fi
  # Calls: only to vxplat_handler_stack_call, never through a register or memory.
  if grep -E 'call' <<<"$body" | grep -q '\*'; then
    echo "$member: a body calls through a pointer" >&2
    found=1
  fi
  targets=$(grep -A1 -E '\bcall' <<<"$body" | grep -oE 'R_386_PC32\s+\S+' | awk '{print $2}' | sort -u)
  for target in $targets; do
    if [[ $target != vxplat_handler_stack_call && $target != vxplat_handler_stack_call_last ]]; then
      echo "$member: a body calls $target on the interrupted stack" >&2
      found=1
    fi
  done
done
if [[ $checked -lt 6 ]]; then
  echo "found $checked keyboard interrupt bodies, expected 6" >&2
  exit 1
fi
[[ $found -eq 0 ]] || exit 1
echo "the $checked keyboard interrupt bodies address nothing through the interrupted stack"
