# Shared helpers of the benchmark cases: build, trees, interleaved timing, result lines.
# A case is bench/cases/NAME.sh; bench/run runs each with BENCH_QUICK, BENCH_BIN and
# BENCH_REPEAT set, and each case sources this file.

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${BENCH_BIN:=$BENCH_ROOT/build-bench/bench}"
: "${BENCH_QUICK:=0}"
: "${BENCH_REPEAT:=5}"

# Configures the Release build in build-bench and builds every benchmark driver and kesto.
bench_build() {
  cmake -S "$BENCH_ROOT" -B "$BENCH_ROOT/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BENCH_ROOT/build-bench" -j2 --target bench_drivers kesto >/dev/null
}

# A new temporary directory; the caller removes it (trap 'rm -rf "$dir"' EXIT).
bench_tmpdir() { mktemp -d "${TMPDIR:-/tmp}/kesto-bench-XXXXXX"; }

# bench_scale FULL: FULL, or a tenth of it with --quick.
bench_scale() { if [ "$BENCH_QUICK" = 1 ]; then echo $(($1 / 10)); else echo "$1"; fi; }

# bench_tree DIR FILES DIRS SEED [BYTES]
# DIRS directories below DIR (ten top-level ones, the rest spread below them), FILES files
# spread evenly over them. In each directory exactly one file in a hundred has the extension
# .txt; the others .dat, .log, .c, .h or .bin. Each file holds BYTES bytes of seeded
# lower-case words (0 for empty files). The same seed gives the same tree.
bench_tree() {
  local dir=$1 files=$2 dirs=$3 seed=$4 bytes=${5:-0}
  mkdir -p "$dir"
  perl -e '
    use strict; use warnings;
    my ($root, $files, $dirs, $seed, $bytes) = @ARGV;
    srand($seed);
    my @ext = qw(dat log c h bin);
    my @words = qw(alpha beta gamma delta sigma omega disk file tree list scan walk);
    my $top = 10;
    my $below = int(($dirs - $top) / $top);
    my @paths;
    for my $t (0 .. $top - 1) {
      my $p = sprintf("%s/d%02d", $root, $t);
      mkdir $p or die "$p: $!";
      push @paths, $p;
      for my $s (0 .. $below - 1) {
        my $q = sprintf("%s/s%03d", $p, $s);
        mkdir $q or die "$q: $!";
        push @paths, $q;
      }
    }
    my $per = int($files / @paths);
    my $n = 0;
    for my $p (@paths) {
      my $txt = int(rand(100));
      for my $i (0 .. $per - 1) {
        my $e = ($i % 100 == $txt) ? "txt" : $ext[int(rand(@ext))];
        my $name = sprintf("%s/f%06d_%04x.%s", $p, $n++, int(rand(65536)), $e);
        open(my $fh, ">", $name) or die "$name: $!";
        if ($bytes > 0) {
          my $text = "";
          $text .= $words[int(rand(@words))] . (rand() < 0.1 ? "\n" : " ") while length($text) < $bytes;
          print $fh substr($text, 0, $bytes);
        }
        close $fh;
      }
    }
  ' "$dir" "$files" "$dirs" "$seed" "$bytes"
}

# bench_search_tree: sets work to a new temporary directory, removed on exit, holding the tree
# of the File Search cases as drive C.
bench_search_tree() {
  work=$(bench_tmpdir)
  trap 'rm -rf "$work"' EXIT
  bench_tree "$work/tree" "$(bench_scale 100000)" "$(bench_scale 1000)" 1
  export KESTO_DRIVES="C=$work"
}

# bench_needle_tree DIR PATTERN: the tree of the Text Search cases, text files with lines of
# varied length, one in a hundred holding PATTERN on a line of its own.
bench_needle_tree() {
  local dir=$1 pattern=$2
  bench_tree "$dir" "$(bench_scale 20000)" "$(bench_scale 200)" 2 4096
  find "$dir" -type f | LC_ALL=C sort | awk 'NR % 100 == 0' | while read -r f; do
    perl -i -pe "if (\$. == 3) { print \"the $pattern line\\n\" }" "$f"
  done
}

# bench_timed SIDE OUT CMD...: one timed run of CMD with its standard output in OUT; appends
# "wall cpu peak-kB" to $work/SIDE.samples. A failing CMD fails the case.
bench_timed() {
  local side=$1 out=$2
  shift 2
  "$BENCH_BIN/timeit" "$out" "$@" >>"$work/$side.samples"
}

# bench_interleave SIDE...: each SIDE is a function that runs its command once through
# bench_timed SIDE. One run of each to warm the caches, then BENCH_REPEAT rounds, the sides
# in turn (A B A B ...), so that a change in the machine's load meets every side alike.
bench_interleave() {
  local side i
  for side in "$@"; do
    "$side"
    : >"$work/$side.samples"
  done
  for ((i = 0; i < BENCH_REPEAT; i++)); do
    for side in "$@"; do "$side"; done
  done
}

# bench_stat SIDE FIELD: over SIDE's samples, "median min" of column FIELD (1 wall, 2 cpu,
# 3 peak kB).
bench_stat() {
  sort -g -k"$2,$2" "$work/$1.samples" |
    awk -v f="$2" '{ v[NR] = $f } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1] }'
}

# bench_peak_mb SIDE: the highest peak resident memory of SIDE's runs, in MB.
bench_peak_mb() { sort -g -k3,3 "$work/$1.samples" | tail -1 | awk '{ printf "%.1f\n", $3 / 1024 }'; }

# bench_host_paths ROOT < kesto-list: turns C:\A\B lines into ROOT/A/B, sorted.
bench_host_paths() {
  local root=$1
  sed -e 's|\\|/|g' -e "s|^[A-Z]:|$root|" | LC_ALL=C sort
}

# bench_same FILE1 FILE2 WHAT: both sorted lists equal, else a message and failure.
bench_same() {
  if ! cmp -s "$1" "$2"; then
    echo "$3: the results differ ($(wc -l <"$1") against $(wc -l <"$2") lines):" >&2
    diff "$1" "$2" | head -5 >&2
    return 1
  fi
}

# bench_line NAME ENTRIES KSIDE PSIDE PEER SKIPS [P2SIDE PEER2]: the result line of one
# comparison: medians and minimums of Kesto (KSIDE) and the peer (PSIDE, the command PEER,
# which does not do SKIPS), Kesto's CPU time, and beside them a second peer that does the
# same work where there is one.
bench_line() {
  local name=$1 entries=$2 ks=$3 ps=$4 peer=$5 skips=$6 p2s=${7:-} peer2=${8:-}
  local k a c second=""
  k=$(bench_stat "$ks" 1)
  c=$(bench_stat "$ks" 2)
  a=$(bench_stat "$ps" 1)
  if [ -n "$p2s" ]; then
    second=$(awk -v k="${k%% *}" -v s="$(bench_stat "$p2s" 1)" -v p="$peer2" \
      'BEGIN { split(s, b, " "); printf " ratio2=%.2f anchor2_s=%.4f anchor2_min_s=%.4f peer2=\"%s\"", k / b[1], b[1], b[2], p }')
  fi
  awk -v name="$name" -v k="$k" -v c="$c" -v a="$a" -v n="$entries" -v peer="$peer" -v skips="$skips" \
    -v second="$second" -v runs="$BENCH_REPEAT" 'BEGIN {
      split(k, kk, " "); split(c, cc, " "); split(a, aa, " ")
      printf "%s ratio=%.2f kesto_s=%.4f kesto_min_s=%.4f kesto_cpu_s=%.4f anchor_s=%.4f anchor_min_s=%.4f entries=%d runs=%d peer=\"%s\" peer_skips=\"%s\"%s\n",
        name, kk[1] / aa[1], kk[1], kk[2], cc[1], aa[1], aa[2], n, runs, peer, skips, second
    }'
}

# bench_cpus N: the first N CPUs this process may run on, as a taskset list; fails when it may
# run on fewer.
bench_cpus() {
  local list
  list=$(taskset -pc $$ | sed 's/.*: //' | perl -ne '
    for (split /,/) { if (/^(\d+)-(\d+)$/) { print "$_\n" for $1 .. $2 } else { print "$_\n" } }' |
    head -n "$1" | paste -sd,)
  [ "$(echo "$list" | tr ',' '\n' | wc -l)" -eq "$1" ] || return 1
  echo "$list"
}

# bench_all_files NAME ROOT DIR: File Search of every file in C:\DIR, drive C being the host
# directory ROOT, beside find ROOT/DIR -type f, both lists checked equal; then the result line.
bench_all_files() {
  local name=$1 root=$2 dir=$3
  kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/search" "C:\\$dir" '*.*'; }
  find_() { bench_timed find_ "$work/find.out" find "$root/$dir" -type f; }
  bench_interleave kesto find_
  bench_host_paths "$root" <"$work/kesto.out" >"$work/kesto.sorted"
  LC_ALL=C sort "$work/find.out" >"$work/find.sorted"
  bench_same "$work/kesto.sorted" "$work/find.sorted" "$name"
  bench_line "$name" "$(wc -l <"$work/kesto.sorted")" kesto find_ "find -type f" \
    "reads no status and no attribute, lists nothing"
}
