# File Search of every file in one directory of 200,000 files beside find -type f.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

work=$(bench_tmpdir)
trap 'rm -rf "$work"' EXIT
files=$(bench_scale 200000)
mkdir "$work/one"
perl -e 'for my $i (0 .. $ARGV[1] - 1) {
  my $name = sprintf("%s/f%06d.dat", $ARGV[0], $i);
  open(my $fh, ">", $name) or die "$name: $!"; close $fh }' "$work/one" "$files"
export KESTO_DRIVES="C=$work"

kesto() { bench_timed kesto "$work/kesto.out" "$BENCH_BIN/search" 'C:\one' '*.*'; }
find_() { bench_timed find_ "$work/find.out" find "$work/one" -type f; }
bench_interleave kesto find_
bench_host_paths "$work" <"$work/kesto.out" >"$work/kesto.sorted"
LC_ALL=C sort "$work/find.out" >"$work/find.sorted"
bench_same "$work/kesto.sorted" "$work/find.sorted" onedir-200k
bench_line onedir-200k "$files" kesto find_ "find -type f" "reads no status and no attribute, lists nothing"
