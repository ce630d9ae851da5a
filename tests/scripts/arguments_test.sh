#!/usr/bin/env bash
# The scripts' arguments: scripts/run --web's port and scripts/test's options, with cmake, ctest and
# node replaced by stubs that only write their command lines down, so nothing is built or served.
# (The scripts' own checks of what is installed run for real: scripts/test has installed it all.)
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
for tool in cmake ctest node; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$tmp" > "$tmp/bin/$tool"
  chmod +x "$tmp/bin/$tool"
done
export PATH="$tmp/bin:$PATH" VEXEL_BUILD="$tmp/build"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# script NAME ARGS...: runs scripts/NAME in a fresh build folder; sets status, out, err, calls.
script() {
  local name=$1; shift
  rm -rf "$VEXEL_BUILD" "$tmp/calls"; mkdir "$VEXEL_BUILD"
  bash "$root/scripts/$name" "$@" > "$tmp/out" 2> "$tmp/err"
  status=$?
  out=$(< "$tmp/out"); err=$(< "$tmp/err")
  calls=$(cat "$tmp/calls" 2>/dev/null)
}
# refused WHAT STDERR: status 2, that one line on stderr, nothing on stdout, nothing run.
refused() {
  [[ $status == 2 && $err == "$2" && -z $out && -z $calls ]] ||
    fail "$1: status $status, stderr '$err', stdout '$out', ran '$calls' (wanted status 2 and '$2')"
}

# The port: decimal digits, 1 to 65535; leading zeros are read as decimal, never as octal.
for port in '' 0 000 65536 0065536 99999999999999999999 abc 8086x ' 80' '80 ' -1 +80 0x50 1e3 \
            $'80\n' '٨٠' '$((80))'; do
  script run --web --port "$port"
  refused "--port '$port'" "--port wants a decimal number from 1 to 65535, not '$port'"
done
script run --web --port=0x50
refused "--port=0x50" "--port wants a decimal number from 1 to 65535, not '0x50'"
web_usage="usage: bash scripts/run --web [--port N]   (N: a decimal port number, 1 to 65535)"
script run --web --port
refused "--port with no value" "$web_usage"
script run --web --prot 80
refused "--prot" "$web_usage"
for case in 1:1 8086:8086 08086:8086 0100:100 010:10 65535:65535 00000000000000000080:80 ; do
  port=${case%%:*} served=${case#*:}
  script run --web --port "$port"
  [[ $status == 0 && $calls == *$'\n'"node web/serve.js $VEXEL_BUILD/web $served" ]] ||
    fail "--port $port: status $status, ran '$calls' (wanted serving on $served)"
done
script run --web
[[ $calls == *"node web/serve.js $VEXEL_BUILD/web 8086" ]] || fail "no --port: ran '$calls'"

# A build folder of the web page's own making is configured without the tests; one configured
# before keeps its setting.
script run --web
[[ $calls == "cmake -S . -B $VEXEL_BUILD -DVEXEL_TESTS=OFF -DVEXEL_WEB=ON"$'\n'* ]] ||
  fail "a new build folder: ran '$calls'"
rm -rf "$VEXEL_BUILD"; mkdir "$VEXEL_BUILD"; touch "$VEXEL_BUILD/CMakeCache.txt"
rm -f "$tmp/calls"
bash "$root/scripts/run" --web > /dev/null 2>&1
[[ $(head -n 1 "$tmp/calls") == "cmake -S . -B $VEXEL_BUILD -DVEXEL_WEB=ON" ]] ||
  fail "a configured build folder: ran '$(cat "$tmp/calls")'"

# scripts/run --help prints its usage and builds nothing.
for help in --help -h; do
  script run "$help"
  [[ $status == 0 && $out == "usage: bash scripts/run [VEXTEST arguments] | --web [--port N]" && -z $err &&
     -z $calls ]] || fail "scripts/run $help: status $status, stdout '$out', stderr '$err', ran '$calls'"
done

# scripts/test: --help prints the usage and does nothing else; a bad argument is refused in one line.
for help in --help -h; do
  script test "$help"
  [[ $status == 0 && $out == "usage: bash scripts/test [-L LABEL] [-R REGEX]"$'\n'* && -z $err &&
     -z $calls ]] || fail "scripts/test $help: status $status, stderr '$err', ran '$calls'"
done
test_usage="usage: bash scripts/test [-L LABEL] [-R REGEX]   (--help says more)"
for args in "-x" "-L" "-R|" "-L|dosbox|extra"; do
  IFS='|' read -r -a words <<< "$args"
  script test "${words[@]}"
  refused "scripts/test ${words[*]}" "$test_usage"
done

# Run as CI runs it, with no arguments: the whole suite, the tests turned on, no selection.
script test
ctest_line="ctest --test-dir $VEXEL_BUILD --output-on-failure -j [0-9]+ --resource-spec-file $VEXEL_BUILD/ctest-resources.json"
[[ $status == 0 && $calls =~ (^|$'\n')"cmake -S . -B $VEXEL_BUILD "[^$'\n']*" -DVEXEL_TESTS=ON " &&
   $calls =~ $'\n'$ctest_line$ ]] || fail "scripts/test: status $status, ran '$calls'"
script test -L dosbox-x
[[ $status == 0 && $calls =~ $'\n'$ctest_line" -L dosbox-x"$ ]] || fail "scripts/test -L: ran '$calls'"
script test -R 'web\.' -L web
[[ $status == 0 && $calls =~ $'\n'$ctest_line" -R web\\. -L web"$ ]] ||
  fail "scripts/test -R -L: ran '$calls'"

((failures == 0)) && echo "all passed"
exit $((failures > 0))
