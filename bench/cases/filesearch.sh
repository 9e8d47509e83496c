# File Search through the dialog, list box and count beside find: a pattern that matches 1% of
# the files, and every file; then the peak memory of listing them all.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

bench_search_tree

spec='' iname=()
kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/search" 'C:\tree' "$spec"; }
names() { bench_timed names "$work/names.out" find "$work/tree" "${iname[@]}"; }
# find reading each listed file's status, as Kesto must for its attribute filter.
status() { bench_timed status "$work/status.out" find "$work/tree" "${iname[@]}" -printf '%s %m %p\n'; }

compare() {
  local name=$1
  spec=$2
  shift 2
  iname=("$@")
  bench_interleave kesto names status
  bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
  LC_ALL=C sort "$work/names.out" >"$work/names.sorted"
  cut -d' ' -f3- "$work/status.out" | LC_ALL=C sort >"$work/status.sorted"
  bench_same "$work/kesto.sorted" "$work/names.sorted" "$name"
  bench_same "$work/kesto.sorted" "$work/status.sorted" "$name (find -printf)"
  bench_line "$name" "$(wc -l <"$work/kesto.sorted")" kesto names "find ${iname[*]}" \
    "reads no status and no attribute, lists nothing" status "find ${iname[*]} -printf '%s %m %p'"
}

compare filesearch-1pct '*.TXT' -iname '*.TXT'
compare filesearch-all '*.*' -type f
echo "memory-100k mb=$(bench_peak_mb kesto) entries=$(wc -l <"$work/kesto.sorted")"
