# Text Search through the dialog beside grep -rlF: text files with lines of varied length, one
# in a hundred holding the pattern on a line of its own.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
pattern='kesto needle'
bench_needle_tree "$work/tree" "$pattern"
export KESTO_DRIVES="C=$work"

kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/search" 'C:\tree' '*.*' "$pattern"; }
grep_() { bench_timed grep_ "$work/grep.out" env LC_ALL=C grep -rlF "$pattern" "$work/tree"; }
bench_interleave kesto grep_
bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
LC_ALL=C sort "$work/grep.out" >"$work/grep.sorted"
bench_same "$work/kesto.sorted" "$work/grep.sorted" textsearch
bench_line textsearch "$(wc -l <"$work/kesto.sorted")" kesto grep_ "grep -rlF" \
  "reads no attribute, shows no file being read"
