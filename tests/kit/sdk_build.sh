#!/usr/bin/env bash
# Builds the kit alone (VEXEL_TESTS=OFF, no test package looked for), installs it to a fresh prefix,
# and builds against it, outside the tree, with each compiler given: examples/standalone through its
# toolchain file and find_package(vexel) (standalone-COMPILER/), tests/kit/runtime_only on
# vexel::runtime alone (runtime-COMPILER/), and the README's example by the README's commands
# (readme-installed-COMPILER/).
# Usage: sdk_build.sh SOURCE_DIR WORK_DIR COMPILER...
set -euo pipefail
src=$(realpath "$1") work=$2
shift 2
here=$(dirname "$(realpath "$0")")
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
cmake -S "$src" -B "$work/build" -DVEXEL_TESTS=OFF -DVEXEL_WEB=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
if [[ -e $work/build/googletest ]] || ! ctest --test-dir "$work/build" -N | grep -q 'Total Tests: 0$'; then
  echo "VEXEL_TESTS=OFF still configured tests" >&2
  exit 1
fi
cmake --build "$work/build" -j "$(nproc)"
cmake --install "$work/build" --prefix "$work/prefix"
prefix=$work/prefix
for compiler in "$@"; do
  app=$work/standalone-$compiler
  cmake -S "$src/examples/standalone" -B "$app" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/vexel/dos-toolchain.cmake" -DVEXEL_DOS_COMPILER="$compiler"
  cmake --build "$app" --verbose
  [[ -s $app/keynum.com ]] || { echo "examples/standalone made no keynum.com ($compiler)" >&2; exit 1; }
  echo "keynum.com: $(stat -c %s "$app/keynum.com") bytes, built by $compiler"
  # A program on vexel::runtime alone: the library is not in its link.
  hello=$work/runtime-$compiler
  cmake -S "$here/runtime_only" -B "$hello" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/vexel/dos-toolchain.cmake" -DVEXEL_DOS_COMPILER="$compiler"
  cmake --build "$hello" --verbose
  [[ -s $hello/hello.com ]] || { echo "tests/kit/runtime_only made no hello.com ($compiler)" >&2; exit 1; }
  link=$hello/CMakeFiles/hello.dir/link.txt
  if ! grep -q 'libvexelrt\.a' "$link" || grep -q 'libvexel\.a' "$link"; then
    echo "hello.com, linked to vexel::runtime alone, was linked with: $(cat "$link")" >&2
    exit 1
  fi
  bash "$here/readme_build.sh" "$src/README.md" "$prefix/lib/vexel/dos" "$work/readme-installed-$compiler" "$compiler"
done
