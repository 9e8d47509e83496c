# Cancel during Text Search of a 1 GB file (a tenth with --quick): from Cancel until the scan
# has ended, median and minimum of several runs.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
mkdir "$work/big"
head -c "$(bench_scale 1073741824)" \
  < <(yes 'alpha beta gamma delta sigma omega disk file tree list scan walk') >"$work/big/one.txt"
export KESTO_DRIVES="C=$work"

for ((i = 0; i <= BENCH_REPEAT; i++)); do
  "$BENCH_BIN/cancel" 'C:\big' '*.*' 'kesto needle' 'C:\big\one.txt'
done | tail -n +2 | sort -g | awk '{ v[NR] = $1 } END {
  m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
  printf "cancel-1gb ms=%.3f min_ms=%.3f runs=%d\n", m, v[1], NR
}'
