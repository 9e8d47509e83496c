#!/usr/bin/env bash
# Debian's own check of the package: lintian reports no error, warning or information tag.
#
#   lintian.sh <cpack> <build dir> <version>
#
# Exit status 77 (skipped) when lintian is not installed (scripts/setup --tests installs it).
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/common.sh
source "$here/common.sh"
if ! command -v lintian >/dev/null; then
  echo "cli_lintian: SKIPPED: lintian is not installed (scripts/setup --tests)"
  exit 77
fi
need dpkg-deb dpkg-shlibdeps file
build_deb "$@"
# Every tag is counted, whatever lintian's own exit status would make of its severity; lintian
# leaves a cache in TMPDIR, so it gets the work directory.
report=$(TMPDIR=$work lintian --fail-on none --display-info "$deb" 2>"$work/errors") ||
  { cat "$work/errors"; fail "lintian could not check the package"; }
tags=$(grep -E '^[EWI]: ' <<<"$report")
[ -z "$tags" ] || { echo "$report"; fail "lintian: $(wc -l <<<"$tags") tags"; }

finish lintian
