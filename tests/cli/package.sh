#!/usr/bin/env bash
# `cpack -G DEB`: kesto_<version>_<arch>.deb with its dependencies, maintainer, section and
# description, a stripped and hardened program and the desktop's icons; unpacked into a
# temporary root, its kesto answers --version and --help, finds its help library, shows it in
# the terminal without the font package, and man finds its page.
#
#   package.sh <cpack> <build dir> <version>
set -u
cpack=$1 build=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/common.sh
source "$here/common.sh"
need dpkg-deb dpkg-shlibdeps file man readelf
build_deb "$cpack" "$build" "$version"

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
# Read at run time by the window only: the system font is recommended, not required.
[[ ", $depends," != *"xfonts-base"* ]] || fail "Depends names xfonts-base: $depends"
[ "$(field Recommends)" = "xfonts-75dpi, xfonts-base, xfonts-unifont, fonts-unifont" ] || fail "Recommends: $(field Recommends)"

root="$work/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL dpkg-deb -x"; exit 1; }
kesto="$root/usr/bin/kesto"
[[ "$(file -b "$kesto")" == *", stripped"* ]] || fail "the program is not stripped: $(file -b "$kesto")"
! readelf -S -W "$kesto" | grep -qE ' \.comment | \.note ' || fail "the program keeps .comment or .note"
readelf -d "$kesto" | grep -qE 'FLAGS.*BIND_NOW|\(BIND_NOW\)' || fail "the program is not linked with -z now"
readelf -l -W "$kesto" | grep -q GNU_RELRO || fail "the program is not linked with -z relro"
readelf -s -W --dyn-syms "$kesto" | grep -qE '__[a-z_]+_chk@' || fail "the program calls no fortified function"
for size in 16 32 48 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/kesto.png"
  [[ "$(file -b "$icon" 2>&1)" == "PNG image data, $size x $size,"* ]] ||
    fail "no ${size}x${size} icon: $(file -b "$icon" 2>&1)"
done
for doc in copyright changelog.gz; do
  [ -f "$root/usr/share/doc/kesto/$doc" ] || fail "no usr/share/doc/kesto/$doc"
done
export KESTO_DRIVES="C=$work"
[ "$("$kesto" --version </dev/null)" = "kesto $version" ] || fail "the unpacked kesto --version"
"$kesto" --help </dev/null | grep -qF KESTO_DRIVES || fail "the unpacked kesto --help"
[ -f "$root/usr/share/kesto/kesto.hlp" ] || fail "no usr/share/kesto/kesto.hlp"
[ -f "$root/usr/share/doc/kesto/README" ] || fail "no usr/share/doc/kesto/README"
[ "$(MANPATH="$root/usr/share/man" man -w kesto 2>/dev/null)" = "$root/usr/share/man/man1/kesto.1.gz" ] ||
  fail "man does not find the page under usr/share/man"
"$here/../e2e/run" "$kesto" "$here/help_case.sh" || fail "the unpacked program shows no help"
# Without the font package (every font hidden in a mount namespace of its own) the terminal
# works and the window says what it lacks.
hidden() { unshare -m --propagation private sh -c 'mount -t tmpfs none /usr/share/fonts && exec "$@"' sh "$@"; }
if hidden true 2>/dev/null; then
  hidden "$here/../e2e/run" "$kesto" "$here/help_case.sh" ||
    fail "the unpacked program shows no help in the terminal without fonts"
  said=$(DISPLAY=:0 hidden "$kesto" --window </dev/null 2>&1) && fail "the window opened without a font"
  [[ "$said" == *"font"* ]] || fail "the window without a font says: $said"
else
  echo "note: no mount namespace here, the program was not run without fonts"
fi

finish package
