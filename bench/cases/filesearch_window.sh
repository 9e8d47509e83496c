# File Search of *.* through the real dialog and list box drawn in pixels (the headless pixel
# display, as a window shows it) beside find -type f, and beside the same search drawn in cells:
# the window may take at most 1.2 times as long as the cells, else the case fails. With Xvfb
# installed the same search also runs on the desktop itself (a private Xvfb, every window an X
# window), at scale 1 within 1.2 of the cells and at scale 2 within 1.3.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 1
export KESTO_DRIVES="C=$work"
limit=1.2 limit2=1.3

window() { BENCH_DISPLAY=pixels bench_timed window "$work/window.out" "$BENCH_BIN/search" 'C:\tree' '*.*'; }
cells() { bench_timed cells "$work/cells.out" "$BENCH_BIN/search" 'C:\tree' '*.*'; }
find_() { bench_timed find_ "$work/find.out" find "$work/tree" -type f; }
desktop() {
  DISPLAY=$display XAUTHORITY=$work/authority BENCH_DISPLAY=x11 KESTO_SCALE=1 \
    bench_timed desktop "$work/desktop.out" "$BENCH_BIN/search" 'C:\tree' '*.*'
}
desktop2() {
  DISPLAY=$display XAUTHORITY=$work/authority BENCH_DISPLAY=x11 KESTO_SCALE=2 \
    bench_timed desktop2 "$work/desktop2.out" "$BENCH_BIN/search" 'C:\tree' '*.*'
}

# A private server on a free display number, reachable with a cookie of its own only, stopped by
# its process id.
sides=(window cells find_)
if command -v Xvfb >/dev/null && command -v xauth >/dev/null && command -v mcookie >/dev/null; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
  done
  : >"$work/authority"
  xauth -q -f "$work/authority" add "$display" . "$(mcookie)"
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp -auth "$work/authority" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  sides+=(desktop desktop2)
fi

bench_interleave "${sides[@]}"
bench_host_paths "$work" <"$work/window.out" >"$work/window.sorted"
LC_ALL=C sort "$work/find.out" >"$work/find.sorted"
bench_same "$work/window.sorted" "$work/find.sorted" filesearch-all-window
cmp -s "$work/window.out" "$work/cells.out" || { echo "filesearch-all-window: the cells listed otherwise" >&2; exit 1; }
if [ -n "$xvfb" ]; then
  for side in desktop desktop2; do
    cmp -s "$work/window.out" "$work/$side.out" || { echo "filesearch-all-window: the $side listed otherwise" >&2; exit 1; }
  done
fi
bench_line filesearch-all-window "$(wc -l <"$work/window.sorted")" window find_ "find -type f" \
  "reads no status and no attribute, draws nothing" cells "kesto search drawn in cells"
# Over the limit only when the best runs are too: a slower window, not a busy machine.
# ratio_line NAME SIDE LIMIT [held]: held 0 shows the figures without holding them to the limit.
ratio_line() {
  awk -v name="$1" -v w="$(bench_stat "$2" 1)" -v c="$(bench_stat cells 1)" -v limit="$3" -v held="${4:-1}" 'BEGIN {
    split(w, ww, " "); split(c, cc, " ")
    ratio = ww[1] / cc[1]; best = ww[2] / cc[2]
    printf "%s ratio=%.2f min_ratio=%.2f window_s=%.4f window_min_s=%.4f cells_s=%.4f cells_min_s=%.4f limit=%.1f\n",
      name, ratio, best, ww[1], ww[2], cc[1], cc[2], limit
    if (held && ratio > limit && best > limit) {
      print name ": the window takes more than " limit " times the cells" > "/dev/stderr"
      exit 1
    }
  }'
}
status=0
ratio_line filesearch-window-vs-cells window "$limit" || status=1
if [ -n "$xvfb" ]; then
  # On the quick tree the desktop's own start (the connection, the windows) outweighs the search.
  held=$((1 - BENCH_QUICK))
  ratio_line "filesearch-window-vs-cells desktop scale=1" desktop "$limit" "$held" || status=1
  ratio_line "filesearch-window-vs-cells desktop scale=2" desktop2 "$limit2" "$held" || status=1
else
  echo "filesearch-window-vs-cells desktop: left out, Xvfb or xauth is not installed"
fi
exit $status
