#!/usr/bin/env bash
# Builds the README's example program by the README's own commands for a compiler (gnu: the block
# build.sh, llvm: build-llvm.sh), as they stand, outside the build.
# Usage: readme_build.sh README.md KIT_DIR OUT_DIR [gnu|llvm]
set -euo pipefail
readme=$(realpath "$1") kit=$(realpath "$2") out=$3 compiler=${4:-gnu}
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
commands=build.sh
[[ $compiler == gnu ]] || commands=build-$compiler.sh
block keys.cpp > "$out/keys.cpp"
block "$commands" > "$out/build.sh"
[[ -s $out/keys.cpp ]] || { echo "$readme: no block marked kit-test: keys.cpp" >&2; exit 1; }
[[ -s $out/build.sh ]] || { echo "$readme: no block marked kit-test: $commands" >&2; exit 1; }
cd "$out"
export kit
echo "kit=$kit"
bash -euxo pipefail build.sh
[[ -s KEYS.COM ]] || { echo "the README's commands made no KEYS.COM" >&2; exit 1; }
echo "KEYS.COM: $(stat -c %s KEYS.COM) bytes, built by the README's commands for $compiler"
