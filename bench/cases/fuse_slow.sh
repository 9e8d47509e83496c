# File Search of every file on a slow mount (a FUSE passthrough of the bench's own that answers
# each call after 0.2 ms) beside find -type f on the same mount: 10,000 files in 100
# directories. Skipped, with the reason, where FUSE cannot be used.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

skip() { echo "fuse-200us skipped: $1"; exit 0; }
[ -e /dev/fuse ] || skip "no /dev/fuse"
[ -x "$BENCH_BIN/slowfs" ] || skip "slowfs not built (scripts/setup --tests installs libfuse3-dev)"
command -v fusermount3 >/dev/null || skip "no fusermount3 (scripts/setup --tests installs fuse3)"

work=$(bench_tmpdir)
fs_pid=''
unmount() {
  if [ -n "$fs_pid" ]; then
    fusermount3 -u "$work/mnt" 2>/dev/null || kill "$fs_pid" 2>/dev/null || true
    wait "$fs_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap unmount EXIT
bench_tree "$work/back/tree" "$(bench_scale 10000)" "$(bench_scale 100)" 4
mkdir "$work/mnt"
"$BENCH_BIN/slowfs" "$work/back" "$work/mnt" 200 2>"$work/slowfs.err" &
fs_pid=$!
for ((i = 0; i < 100; i++)); do
  grep -q " $work/mnt fuse" /proc/self/mounts && break
  kill -0 "$fs_pid" 2>/dev/null || skip "the mount failed: $(head -1 "$work/slowfs.err")"
  sleep 0.05
done
grep -q " $work/mnt fuse" /proc/self/mounts || skip "the mount did not come up"
export KESTO_DRIVES="C=$work/mnt"

bench_all_files fuse-200us "$work/mnt" tree
