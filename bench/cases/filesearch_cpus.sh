# File Search of every file with the program and find both held to one CPU, then to two, by
# taskset: the hand-shake's cost when the two threads share a CPU or have one each.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

bench_search_tree

cpus=''
kesto() { bench_timed kesto "$work/kesto.out" taskset -c "$cpus" "$BENCH_BIN/search" 'C:\tree' '*.*'; }
status() { bench_timed status "$work/status.out" taskset -c "$cpus" find "$work/tree" -type f -printf '%s %m %p\n'; }

for n in 1 2; do
  if ! cpus=$(bench_cpus "$n"); then
    echo "filesearch-all-${n}cpu skipped: the process may not run on $n CPUs"
    continue
  fi
  bench_interleave kesto status
  bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
  cut -d' ' -f3- "$work/status.out" | LC_ALL=C sort >"$work/status.sorted"
  bench_same "$work/kesto.sorted" "$work/status.sorted" "filesearch-all-${n}cpu"
  bench_line "filesearch-all-${n}cpu" "$(wc -l <"$work/kesto.sorted")" kesto status \
    "taskset -c $cpus find -type f -printf '%s %m %p'" "reads no attribute, lists nothing"
done
