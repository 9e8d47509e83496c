#!/usr/bin/env bash
# `cpack -G DEB`: kesto_<version>_<arch>.deb with its dependencies, maintainer, section and
# description; unpacked into a temporary root, its kesto answers --version and --help, finds
# its help library, and man finds its page.
#
#   package.sh <cpack> <build dir> <version>
set -u
cpack=$1 build=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/common.sh
source "$here/common.sh"
need dpkg-deb dpkg-shlibdeps file man
log=$("$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" 2>&1) ||
  { echo "$log"; echo "FAIL cpack -G DEB"; exit 1; }
deb="$work/out/kesto_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "$log"; echo "FAIL no $(basename "$deb")"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kesto ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = utils ] || fail "Section: $(field Section)"
[[ "$(field Maintainer)" == *"<"*"@"*">" ]] || fail "Maintainer: $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
# Found by dpkg-shlibdeps: the C library and the curses libraries the program links.
depends=$(field Depends)
for library in libc6 libncursesw6 libstdc++6 libfreetype6 libx11-6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] || fail "Depends lacks $library: $depends"
done
# Read at run time, so no library names it: the system font of the pixel rendition.
[[ ", $depends," == *", xfonts-base,"* ]] || fail "Depends lacks xfonts-base: $depends"

root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL dpkg-deb -x"; exit 1; }
kesto="$root/usr/bin/kesto"
export KESTO_DRIVES="C=$work"
[ "$("$kesto" --version </dev/null)" = "kesto $version" ] || fail "the unpacked kesto --version"
"$kesto" --help </dev/null | grep -qF KESTO_DRIVES || fail "the unpacked kesto --help"
[ -f "$root/usr/share/kesto/kesto.hlp" ] || fail "no usr/share/kesto/kesto.hlp"
[ -f "$root/usr/share/doc/kesto/README" ] || fail "no usr/share/doc/kesto/README"
[ "$(MANPATH="$root/usr/share/man" man -w kesto 2>/dev/null)" = "$root/usr/share/man/man1/kesto.1" ] ||
  fail "man does not find the page under usr/share/man"
"$here/../e2e/run" "$kesto" "$here/help_case.sh" || fail "the unpacked program shows no help"

finish package
