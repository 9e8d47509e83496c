# Scrolling File Search's list of 100,000 entries in the window (the headless pixel display)
# with the mouse, as bench/listscroll does it: the median frame over several runs and the
# longest frame of all. A frame over 16 ms fails the case. The list is as long with --quick.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
export KESTO_DRIVES="C=$work"
entries=100000
limit_ms=16

for ((i = 0; i < BENCH_REPEAT; i++)); do
  "$BENCH_BIN/listscroll" 'C:\' "$entries"
done | sort -g -k1,1 | awk -v limit="$limit_ms" '
  { median[NR] = $1; if ($2 > longest) longest = $2; frames += $3; n = $4 }
  END {
    m = (NR % 2) ? median[(NR + 1) / 2] : (median[NR / 2] + median[NR / 2 + 1]) / 2
    printf "listbox-scroll-window frame_ms=%.3f frame_max_ms=%.3f frames=%d entries=%d runs=%d limit_ms=%d\n",
      m, longest, frames, n, NR, limit
    if (longest > limit) { print "listbox-scroll-window: a frame took more than " limit " ms" > "/dev/stderr"; exit 1 }
  }'
