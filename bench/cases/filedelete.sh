# File Delete of *.* beside find -type f -delete, each run on its own fresh copy of the same
# tree (the copy is not timed): from Ok through Delete with the confirmation off.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/orig" "$(bench_scale 20000)" "$(bench_scale 200)" 3
export KESTO_DRIVES="C=$work"
entries=$(find "$work/orig" -type f | wc -l)

fresh() { rm -rf "$work/tree" && cp -a "$work/orig" "$work/tree"; }
kesto() {
  fresh
  bench_timed kesto /dev/null "$BENCH_BIN/filedelete" 'C:\tree' '*.*' 2>/dev/null
  local left
  left=$(find "$work/tree" -type f | wc -l)
  if [ "$left" -ne 0 ]; then
    echo "filedelete: $left files are still there" >&2
    return 1
  fi
}
find_() { fresh && bench_timed find_ /dev/null find "$work/tree" -type f -delete; }
bench_interleave kesto find_
bench_line filedelete "$entries" kesto find_ "find -type f -delete" \
  "reads no attribute, clears no read-only mode, lists nothing"
