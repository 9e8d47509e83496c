#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: the program, its help library, the man page and the
# README where they belong, and the installed program finds its help through ../share/kesto.
#
#   install.sh <cmake> <build dir>
set -u
cmake=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/common.sh
source "$here/common.sh"
prefix=$work

log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1) ||
  { echo "$log"; echo "FAIL cmake --install"; exit 1; }
for file in bin/kesto share/kesto/kesto.hlp share/man/man1/kesto.1 share/doc/kesto/README \
  share/applications/kesto.desktop; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/kesto" ] || fail "bin/kesto is not executable"
[ ! -e "$prefix/bin/kesto.hlp" ] || fail "the help library lies in bin/"
extra=$(cd "$prefix" && find . -type f |
  grep -vxE '\./(bin/kesto|share/kesto/kesto\.hlp|share/man/man1/kesto\.1|share/doc/kesto/README|share/applications/kesto\.desktop)')
[ -z "$extra" ] || fail "installs more than the program's files: $extra"
# The desktop entry starts the window; desktop-file-validate checks it where it is installed.
desktop="$prefix/share/applications/kesto.desktop"
grep -qx 'Exec=kesto --window' "$desktop" && grep -qx 'Terminal=false' "$desktop" ||
  fail "the desktop entry does not start kesto --window outside a terminal"
if command -v desktop-file-validate >/dev/null; then
  problems=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $problems"
fi
KESTO_DRIVES="C=$prefix" "$prefix/bin/kesto" --version </dev/null | grep -q '^kesto ' ||
  fail "the installed kesto --version"
"$here/../e2e/run" "$prefix/bin/kesto" "$here/help_case.sh" || fail "the installed program shows no help"

finish install
