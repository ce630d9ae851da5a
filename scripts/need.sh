# Installs missing tools with apt-get when root, or prints the apt-get line and stops.
# need_tools takes "what:package" pairs; what is a command name or a path.
need_tools() {
  local missing=() pair what pkg
  for pair in "$@"; do
    what=${pair%%:*}; pkg=${pair#*:}
    if [[ $what == /* ]]; then [[ -e $what ]] && continue
    else command -v "$what" >/dev/null 2>&1 && continue
    fi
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
