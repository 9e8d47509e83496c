# Disk Statistics through the dialog beside du on the same tree; both must account for the
# files' allocated sizes.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 3 700
export KESTO_DRIVES="C=$work"

kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/diskstats" 'C:\tree' '*.*'; }
du_() { bench_timed du_ "$work/du.out" du -s -B1 "$work/tree"; }
bench_interleave kesto du_
expected=$(find "$work/tree" -type f -printf '%b\n' | awk '{ s += $1 } END { printf "%d\n", s * 512 }')
if [ "$(cat "$work/kesto.out")" != "$expected" ]; then
  echo "diskstats: total $(cat "$work/kesto.out") bytes, the files take $expected" >&2
  exit 1
fi
bench_line diskstats "$(find "$work/tree" -type f | wc -l)" kesto du_ "du -s -B1" \
  "reads no attribute, matches no name"
