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

bench_all_files onedir-200k "$work" one
