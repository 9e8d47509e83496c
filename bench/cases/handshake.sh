# One round trip of the scan events' hand-shake through the message queue, in microseconds:
# on every CPU the process may use, then held to one, two and four of them.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

events=$(bench_scale 100000)
read -r median best < <("$BENCH_BIN/handshake" "$events")
echo "handshake us=$median min_us=$best"
for n in 1 2 4; do
  if ! cpus=$(bench_cpus "$n"); then
    echo "handshake-${n}cpu skipped: the process may not run on $n CPUs"
    continue
  fi
  read -r median best < <(taskset -c "$cpus" "$BENCH_BIN/handshake" "$events")
  echo "handshake-${n}cpu us=$median min_us=$best cpus=$cpus"
done
