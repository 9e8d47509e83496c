#!/usr/bin/env bash
# The man page: groff and man read it without a warning, and it has every section a reader
# looks for.
#
#   manpage.sh <kesto.1>
set -u
page=$1
failed=0
fail() {
  echo "FAIL $1"
  failed=$((failed + 1))
}

for tool in groff man; do
  command -v "$tool" >/dev/null || { echo "manpage: $tool is not installed (scripts/setup --tests)"; exit 1; }
done
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff exits with a failure"
[ -z "$warnings" ] || fail "groff warns: $warnings"
errors=$(mktemp) || exit 1
trap 'rm -f "$errors"' EXIT
text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>"$errors")
warnings=$(cat "$errors")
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

echo "manpage: $((failed == 0 ? 1 : 0)) passed, $failed failed"
[ "$failed" -eq 0 ]
