# Shared helpers of the benchmark cases: build, trees, timing, result lines.
# A case is bench/cases/NAME.sh; bench/run runs each with BENCH_QUICK, BENCH_BIN and
# BENCH_REPEAT set, and each case sources this file.

BENCH_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${BENCH_BIN:=$BENCH_ROOT/build-bench/bench}"
: "${BENCH_QUICK:=0}"
: "${BENCH_REPEAT:=3}"

# Configures the Release build in build-bench and builds every benchmark driver.
bench_build() {
  cmake -S "$BENCH_ROOT" -B "$BENCH_ROOT/build-bench" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BENCH_ROOT/build-bench" -j2 --target bench_drivers >/dev/null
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

# bench_time OUT CMD...: runs CMD with its standard output in OUT, once to warm the caches and
# then BENCH_REPEAT times; prints the best wall-clock time in seconds.
bench_time() {
  local out=$1 best="" start end t i
  shift
  "$@" >"$out"
  for ((i = 0; i < BENCH_REPEAT; i++)); do
    start=$(date +%s%N)
    "$@" >"$out"
    end=$(date +%s%N)
    t=$((end - start))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}

# bench_fresh_time ORIG COPY CMD...: the best time of CMD, each run on a new copy of the tree
# ORIG at COPY (the copy is not timed), after one run to warm the caches.
bench_fresh_time() {
  local orig=$1 copy=$2 best="" start end t i
  shift 2
  for ((i = 0; i <= BENCH_REPEAT; i++)); do
    rm -rf "$copy"
    cp -a "$orig" "$copy"
    start=$(date +%s%N)
    "$@" 2>/dev/null
    end=$(date +%s%N)
    t=$((end - start))
    if [ "$i" -gt 0 ] && { [ -z "$best" ] || [ "$t" -lt "$best" ]; }; then best=$t; fi
  done
  awk -v ns="$best" 'BEGIN { printf "%.4f\n", ns / 1e9 }'
}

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

# bench_ratio NAME KESTO_S ANCHOR_S ENTRIES: the result line of one comparison.
bench_ratio() {
  awk -v name="$1" -v k="$2" -v a="$3" -v n="$4" \
    'BEGIN { printf "%s ratio=%.2f kesto_s=%.4f anchor_s=%.4f entries=%d\n", name, k / a, k, a, n }'
}
