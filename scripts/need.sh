# What the scripts need, and installing what is missing with apt-get when root (otherwise printing
# the apt-get line and stopping).  Each list is "what:package" pairs; what is a command or a path.

# The build: the host library and tools, the DOS programs and kit, the keyboard layouts' data.
NEEDS_BUILD=(cmake:cmake g++:g++ ld:binutils python3:python3
    /usr/share/X11/xkb/symbols/de:xkb-data /usr/share/X11/locale/en_US.UTF-8/Compose:libx11-data
    /usr/include/X11/keysymdef.h:x11proto-dev)
# DOSBox-X under Node (the headless demo, the DOS tests) and the web page.
NEEDS_NODE=(node:nodejs npm:npm)
# DOSBox in a window, and the DOS tests typing at it on an X display of their own.
NEEDS_DOSBOX=(dosbox:dosbox)
# The rest of the tests: the clang builds, the host tests and benchmarks, the instruction counters,
# the layouts' check, the web page's browser.  (libFuzzer's runtime: scripts/test asks clang.)
NEEDS_TESTS=(clang++:clang ld.lld:lld llvm-objcopy:llvm llvm-ar:llvm
    /usr/include/gtest/gtest.h:libgtest-dev /usr/src/googletest:googletest
    /usr/include/benchmark/benchmark.h:libbenchmark-dev
    Xvfb:xvfb xdotool:xdotool chromium:chromium
    /usr/lib/python3/dist-packages/unicorn:python3-unicorn
    /usr/lib/x86_64-linux-gnu/libxkbcommon.so.0:libxkbcommon0)

# Installs the packages of the pairs whose command or path is missing.
need_tools() {
  local missing=() pair what pkg
  for pair in "$@"; do
    what=${pair%%:*}; pkg=${pair#*:}
    if [[ $what == /* ]]; then [[ -e $what ]] && continue
    else command -v "$what" >/dev/null 2>&1 && continue
    fi
    missing+=("$pkg")
  done
  need_packages "${missing[@]}"
}

# Installs these Debian packages (nothing to do without any).
need_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    [[ " ${missing[*]} " == *" $pkg "* ]] || missing+=("$pkg")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  local line="apt-get install -y ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then
    echo "vexel needs: ${missing[*]}" >&2
    echo "run as root:  apt-get update && $line" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}" >&2
  if ! { apt-get update -qq && DEBIAN_FRONTEND=noninteractive $line -qq; } >&2; then
    echo "could not install: ${missing[*]} (tried: $line)" >&2
    exit 1
  fi
}

# Installs a folder's npm packages from its package-lock.json (npm ci), unless that very lock file
# was installed there last time.
need_npm_packages() {
  local dir=$1 stamp=$1/node_modules/.installed-package-lock.json
  cmp -s "$dir/package-lock.json" "$stamp" && return 0
  echo "installing the npm packages of $dir (npm ci)" >&2
  if ! (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error) >&2; then
    echo "could not install the npm packages of $dir (npm ci failed)" >&2
    exit 1
  fi
  cp "$dir/package-lock.json" "$stamp"
}

# Configures the build folder $1 with the further arguments.  A new folder is configured without
# the tests, which need what NEEDS_TESTS lists; one configured before keeps its VEXEL_TESTS
# (scripts/test turns it on).
configure_build() {
  local build=$1; shift
  [[ -f $build/CMakeCache.txt ]] || set -- -DVEXEL_TESTS=OFF "$@"
  cmake -S . -B "$build" "$@" >/dev/null
}
