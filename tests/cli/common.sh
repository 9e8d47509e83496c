# shellcheck shell=bash
# What the command-line tests share: a fresh work directory, removed at exit; fail, which
# counts a failure; need, which stops when a tool is missing; finish, the closing line.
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

finish() {
  echo "$1: $((failed == 0 ? 1 : 0)) passed, $failed failed"
  [ "$failed" -eq 0 ]
}
