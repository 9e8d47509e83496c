# Tree Delete beside rm -rf, each run on its own fresh copy of the same tree (the copy is not
# timed): from Ok through Delete with the confirmation off. A start directory that does not
# exist must end the driver with an error.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/orig" "$(bench_scale 20000)" "$(bench_scale 200)" 3
export KESTO_DRIVES="C=$work"
entries=$(find "$work/orig" | wc -l)

if timeout 10 "$BENCH_BIN/treedelete" 'C:\missing' 2>/dev/null; then
  echo "treedelete: a missing start directory was not an error" >&2
  exit 1
elif [ $? -eq 124 ]; then
  echo "treedelete: a missing start directory hangs" >&2
  exit 1
fi

fresh() { rm -rf "$work/tree" && cp -a "$work/orig" "$work/tree"; }
kesto() {
  fresh
  bench_timed kesto /dev/null "$BENCH_BIN/treedelete" 'C:\tree' 2>/dev/null
  if [ -e "$work/tree" ]; then
    echo "treedelete: the tree is still there" >&2
    return 1
  fi
}
rm_() { fresh && bench_timed rm_ /dev/null rm -rf "$work/tree"; }
bench_interleave kesto rm_
bench_line treedelete "$entries" kesto rm_ "rm -rf" \
  "reads no attribute, clears no read-only mode, lists nothing"
