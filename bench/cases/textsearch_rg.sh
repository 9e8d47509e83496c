# Text Search through the dialog beside ripgrep with its own threads, on the tree of the
# textsearch case: every file, hidden and binary ones too (-uuu), fixed string, names only.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

if ! command -v rg >/dev/null; then
  echo "textsearch-rg: needs ripgrep (scripts/setup --tests installs it)" >&2
  exit 1
fi
work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
pattern='kesto needle'
bench_needle_tree "$work/tree" "$pattern"
export KESTO_DRIVES="C=$work"

kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/search" 'C:\tree' '*.*' "$pattern"; }
rg_() { bench_timed rg_ "$work/rg.out" rg -l -F -uuu -- "$pattern" "$work/tree"; }
bench_interleave kesto rg_
bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
LC_ALL=C sort "$work/rg.out" >"$work/rg.sorted"
bench_same "$work/kesto.sorted" "$work/rg.sorted" textsearch-rg
bench_line textsearch-rg "$(wc -l <"$work/kesto.sorted")" kesto rg_ "rg -l -F -uuu" \
  "reads no attribute, shows no file being read"
