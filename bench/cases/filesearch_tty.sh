# File Search of *.* through the real program drawing into a pseudo-terminal (its output read
# and thrown away), from Enter to the final count on the screen, beside find -type f.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

if [ ! -x "$BENCH_BIN/ttysearch" ]; then
  echo "filesearch-all-tty: the driver needs libvterm (scripts/setup installs it)" >&2
  exit 1
fi
work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 1
export KESTO_DRIVES="C=$work"
entries=$(find "$work/tree" -type f | wc -l)

# The driver times its own span (Enter to the final count), so it writes its sample itself.
kesto() { "$BENCH_BIN/ttysearch" "$BENCH_ROOT/build-bench/kesto" "$work/tree" "$entries" >>"$work/kesto.samples"; }
find_() { bench_timed find_ "$work/find.out" find "$work/tree" -type f; }
bench_interleave kesto find_
bench_line filesearch-all-tty "$entries" kesto find_ "find -type f" \
  "reads no status and no attribute, draws nothing"
