# File Search of *.* through the real dialog and list box drawn in pixels (the headless pixel
# display, as a window shows it) beside find -type f, and beside the same search drawn in cells:
# the window may take at most 1.2 times as long as the cells, else the case fails.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 1
export KESTO_DRIVES="C=$work"
limit=1.2

window() { BENCH_DISPLAY=pixels bench_timed window "$work/window.out" "$BENCH_BIN/search" 'C:\tree' '*.*'; }
cells() { bench_timed cells "$work/cells.out" "$BENCH_BIN/search" 'C:\tree' '*.*'; }
find_() { bench_timed find_ "$work/find.out" find "$work/tree" -type f; }

bench_interleave window cells find_
bench_host_paths "$work" <"$work/window.out" >"$work/window.sorted"
LC_ALL=C sort "$work/find.out" >"$work/find.sorted"
bench_same "$work/window.sorted" "$work/find.sorted" filesearch-all-window
cmp -s "$work/window.out" "$work/cells.out" || { echo "filesearch-all-window: the cells listed otherwise" >&2; exit 1; }
bench_line filesearch-all-window "$(wc -l <"$work/window.sorted")" window find_ "find -type f" \
  "reads no status and no attribute, draws nothing" cells "kesto search drawn in cells"
# Over the limit only when the best runs are too: a slower window, not a busy machine.
awk -v w="$(bench_stat window 1)" -v c="$(bench_stat cells 1)" -v limit="$limit" 'BEGIN {
  split(w, ww, " "); split(c, cc, " ")
  ratio = ww[1] / cc[1]; best = ww[2] / cc[2]
  printf "filesearch-window-vs-cells ratio=%.2f min_ratio=%.2f window_s=%.4f window_min_s=%.4f cells_s=%.4f cells_min_s=%.4f limit=%.1f\n",
    ratio, best, ww[1], ww[2], cc[1], cc[2], limit
  if (ratio > limit && best > limit) {
    print "filesearch-window-vs-cells: the window takes more than " limit " times the cells" > "/dev/stderr"
    exit 1
  }
}'
