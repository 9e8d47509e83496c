# shellcheck shell=bash
# What the command-line tests share: a fresh work directory, removed at exit; fail, which
# counts a failure; need, which stops when a tool is missing; build_deb, which makes the Debian
# package; finish, the closing line.
work=$(mktemp -d "${TMPDIR:-/tmp}/kesto-cli.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "FAIL $1"
  failed=$((failed + 1))
}

need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup --tests)"; exit 1; }
  done
}

# Makes the package of the build tree in the work directory and names it in $deb.
build_deb() {  # cpack, build dir, version
  local log
  log=$("$1" --config "$2/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1) ||
    { echo "$log"; echo "FAIL cpack -G DEB"; exit 1; }
  deb="$work/out/kesto_${3}_$(dpkg --print-architecture).deb"
  [ -f "$deb" ] || { echo "$log"; echo "FAIL no $(basename "$deb")"; exit 1; }
}

finish() {
  echo "$1: $((failed == 0 ? 1 : 0)) passed, $failed failed"
  [ "$failed" -eq 0 ]
}
