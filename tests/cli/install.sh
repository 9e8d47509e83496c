#!/usr/bin/env bash
# `cmake --install --strip` into a fresh prefix: the program stripped, its help library, the
# man page, the desktop entry and icons, the README, copyright and changelog where they
# belong, and the installed program finds its help through ../share/kesto.
#
#   install.sh <cmake> <build dir>
set -u
cmake=$1 build=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/common.sh
source "$here/common.sh"
need file readelf
prefix=$work

log=$("$cmake" --install "$build" --prefix "$prefix" --strip 2>&1) ||
  { echo "$log"; echo "FAIL cmake --install --strip"; exit 1; }
files=(bin/kesto share/kesto/kesto.hlp share/man/man1/kesto.1.gz share/applications/kesto.desktop
       share/doc/kesto/README share/doc/kesto/copyright share/doc/kesto/changelog.gz)
for size in 16 32 48 256; do files+=("share/icons/hicolor/${size}x${size}/apps/kesto.png"); done
for file in "${files[@]}"; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/kesto" ] || fail "bin/kesto is not executable"
[[ "$(file -b "$prefix/bin/kesto")" == *", stripped"* ]] || fail "bin/kesto is not stripped"
! readelf -S -W "$prefix/bin/kesto" | grep -q ' \.comment ' || fail "bin/kesto keeps its .comment"
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${files[@]}"))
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
