# File Delete of *.* beside find -type f -delete, each on its own fresh copy of the same tree:
# from Ok through Delete with the confirmation off.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/orig" "$(bench_scale 20000)" "$(bench_scale 200)" 3
export KESTO_DRIVES="C=$work"
entries=$(find "$work/orig" -type f | wc -l)

k=$(bench_fresh_time "$work/orig" "$work/tree" "$BENCH_BIN/filedelete" 'C:\tree' '*.*')
left=$(find "$work/tree" -type f | wc -l)
if [ "$left" -ne 0 ]; then
  echo "filedelete: $left files are still there" >&2
  exit 1
fi
a=$(bench_fresh_time "$work/orig" "$work/tree" find "$work/tree" -type f -delete)
bench_ratio filedelete "$k" "$a" "$entries"
