#!/usr/bin/env bash
# The man page: groff and man read it without a warning, and it has every section a reader
# looks for.
#
#   manpage.sh <kesto.1>
set -u
page=$1
# shellcheck source=tests/cli/common.sh
source "$(dirname "$0")/common.sh"
need groff man
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff exits with a failure"
[ -z "$warnings" ] || fail "groff warns: $warnings"
text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>"$work/errors")
warnings=$(cat "$work/errors")
[ -z "$warnings" ] || fail "man -l warns: $warnings"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS PRINTING EDITOR ENVIRONMENT FILES \
  "EXIT STATUS" SAFETY LIMITS; do
  grep -qx "$section" <<<"$text" || fail "no section $section"
done
for word in "Text Search" "File Search" "Delete Files" Attributes "Disk Statistics" \
  "Delete Tree" KESTO_DRIVES KESTO_PRINTER KESTO_EDITOR VISUAL EDITOR TERM "-m raw" \
  "share/kesto" "80 characters"; do
  grep -qF -- "$word" <<<"$text" || fail "the page does not mention $word"
done

finish manpage
