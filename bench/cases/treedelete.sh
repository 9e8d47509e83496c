# Tree Delete beside rm -rf, each on its own fresh copy of the same tree: from Ok through
# Delete with the confirmation off.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
bench_tree "$work/orig" "$(bench_scale 20000)" "$(bench_scale 200)" 3
export KESTO_DRIVES="C=$work"
entries=$(find "$work/orig" | wc -l)

# bench_fresh_time CMD...: the best time of CMD, each run on a new copy of the tree (the copy
# is not timed), after one run to warm the caches.
bench_fresh_time() {
  local best="" start end t i
  for ((i = 0; i <= BENCH_REPEAT; i++)); do
    rm -rf "$work/tree"
    cp -a "$work/orig" "$work/tree"
    start=$(date +%s%N)
    "$@" 2>/dev/null
    end=$(date +%s%N)
    t=$((end - start))
    if [ "$i" -gt 0 ] && { [ -z "$best" ] || [ "$t" -lt "$best" ]; }; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}

k=$(bench_fresh_time "$BENCH_BIN/treedelete" 'C:\tree')
if [ -e "$work/tree" ]; then
  echo "treedelete: the tree is still there" >&2
  exit 1
fi
a=$(bench_fresh_time rm -rf "$work/tree")
bench_ratio treedelete "$k" "$a" "$entries"
