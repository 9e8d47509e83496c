# File Search beside find: a pattern that matches 1% of the files, and every file.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 1
export KESTO_DRIVES="C=$work"

compare() {
  local name=$1 spec=$2
  shift 2
  local k a
  k=$(bench_time "$work/kesto.out" "$BENCH_BIN/search" 'C:\tree' "$spec")
  a=$(bench_time "$work/find.out" "$@")
  bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
  LC_ALL=C sort "$work/find.out" >"$work/find.sorted"
  bench_same "$work/kesto.sorted" "$work/find.sorted" "$name"
  bench_ratio "$name" "$k" "$a" "$(wc -l <"$work/kesto.sorted")"
}

compare filesearch-1pct '*.TXT' find "$work/tree" -iname '*.TXT'
compare filesearch-all '*.*' find "$work/tree" -type f
