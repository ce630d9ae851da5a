#!/usr/bin/env bash
# Builds the kit alone (VEXEL_TESTS=OFF, no test package looked for), installs it to a fresh prefix,
# and builds against it, outside the tree: examples/standalone through find_package(vexel), and the
# README's example by the README's commands.
# Usage: sdk_build.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$(realpath "$1") work=$2
here=$(dirname "$(realpath "$0")")
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cmake -S "$src" -B "$work/build" -DVEXEL_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
if [[ -e $work/build/googletest ]] || ! ctest --test-dir "$work/build" -N | grep -q 'Total Tests: 0$'; then
  echo "VEXEL_TESTS=OFF still configured tests" >&2
  exit 1
fi
cmake --build "$work/build" -j "$(nproc)"
cmake --install "$work/build" --prefix "$work/prefix"
cmake -S "$src/examples/standalone" -B "$work/standalone" -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/standalone"
[[ -s $work/standalone/KEYNUM.COM ]] || { echo "examples/standalone made no KEYNUM.COM" >&2; exit 1; }
bash "$here/readme_build.sh" "$src/README.md" "$work/prefix/lib/vexel/dos" "$work/readme-installed"
