#!/usr/bin/env bash
# Builds the README's example program by the README's own commands, as they stand, outside the build.
# Usage: readme_build.sh README.md KIT_DIR OUT_DIR
set -euo pipefail
readme=$(realpath "$1") kit=$(realpath "$2") out=$3
rm -rf "$out"
mkdir -p "$out"
# The fenced block after the line "<!-- kit-test: NAME -->", verbatim.
block() {
  awk -v mark="<!-- kit-test: $1 -->" '
    $0 == mark { state = 1; next }
    state == 1 && /^```/ { state = 2; next }
    state == 2 && /^```/ { exit }
    state == 2 { print }' "$readme"
}
block keys.cpp > "$out/keys.cpp"
block build.sh > "$out/build.sh"
for f in keys.cpp build.sh; do
  [[ -s $out/$f ]] || { echo "$readme: no block marked kit-test: $f" >&2; exit 1; }
done
cd "$out"
export kit
echo "kit=$kit"
bash -euxo pipefail build.sh
[[ -s KEYS.COM ]] || { echo "the README's commands made no KEYS.COM" >&2; exit 1; }
echo "KEYS.COM: $(stat -c %s KEYS.COM) bytes, built by the README's commands"
