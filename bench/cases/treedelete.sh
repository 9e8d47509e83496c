# Tree Delete beside rm -rf, each on its own fresh copy of the same tree: from Ok through
# Delete with the confirmation off.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/orig" "$(bench_scale 20000)" "$(bench_scale 200)" 3
export KESTO_DRIVES="C=$work"
entries=$(find "$work/orig" | wc -l)

k=$(bench_fresh_time "$work/orig" "$work/tree" "$BENCH_BIN/treedelete" 'C:\tree')
if [ -e "$work/tree" ]; then
  echo "treedelete: the tree is still there" >&2
  exit 1
fi
a=$(bench_fresh_time "$work/orig" "$work/tree" rm -rf "$work/tree")
bench_ratio treedelete "$k" "$a" "$entries"
