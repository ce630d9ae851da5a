#!/usr/bin/env bash
# Builds the drill (tests/kit/drill) for DOS by the README's own commands for a compiler (gnu: the
# block build.sh, llvm: build-llvm.sh), and for the host with the
# host's C library and the stand-ins in host/; runs the host build on the keys the scenario types and
# checks that it prints exactly the scenario's expected lines, which the DOS build must print too.
# Usage: build.sh README.md KIT_DIR OUT_DIR SCENARIO [gnu|llvm]
set -euo pipefail
readme=$(realpath "$1") kit=$(realpath "$2") out=$3 scenario=$(realpath "$4") compiler=${5:-gnu}
here=$(dirname "$(realpath "$0")")
rm -rf "$out"
mkdir -p "$out"
cp "$here/drill.cpp" "$out/"
cd "$out"
# The README's build block, for drill.cpp in place of keys.cpp.
commands=build.sh
[[ $compiler == gnu ]] || commands=build-$compiler.sh
awk -v mark="<!-- kit-test: $commands -->" '
  $0 == mark { state = 1; next }
  state == 1 && /^```/ { state = 2; next }
  state == 2 && /^```/ { exit }
  state == 2 { print }' "$readme" | sed 's/keys/drill/g; s/KEYS/DRILL/g' > build-dos.sh
grep -q DRILL.COM build-dos.sh || { echo "$readme: no build block to follow" >&2; exit 1; }
export kit
bash -euxo pipefail build-dos.sh
[[ -s DRILL.COM ]] || { echo "the README's commands made no DRILL.COM" >&2; exit 1; }
echo "DRILL.COM: $(stat -c %s DRILL.COM) bytes, built by the README's commands for $compiler"

g++ -std=gnu++17 -Wall -Wextra -Werror -I"$here/host" drill.cpp -o drill-host
# The keys of the scenario's key lines, as the characters they type (Escape is Esc).
keys=$(awk '$1 == "key" { for (i = 2; i <= NF; i++) printf "%s ", $i }' "$scenario")
input=""
for k in $keys; do
  case $k in
    Escape) input+=$'\x1b' ;;
    ?) input+=$k ;;
    *) echo "build.sh: no host character for key $k" >&2; exit 1 ;;
  esac
done
status=0
printf '%s' "$input" | ./drill-host > host.txt || status=$?
sed -n 's/^| //p' "$scenario" > expected.txt
want_status=$(awk '$1 == "status" { print $2 }' "$scenario")
diff -u expected.txt host.txt
[[ $status == "${want_status:-0}" ]] || { echo "host build ended with $status, the scenario expects ${want_status:-0}" >&2; exit 1; }
echo "the host build printed the scenario's lines and ended with status $status"
