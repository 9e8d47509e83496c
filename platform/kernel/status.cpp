/*
 * Reads an entry's status with statx, which can also tell the mount id, and falls back to fstatat
 * where the kernel lacks statx. Both ways fill the same struct stat, so callers see a difference
 * only in hasMount.
 */
#include "platform/kernel/status.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <cerrno>

namespace kernel {
namespace {

// Turns false once, at the first ENOSYS, and stays so for the whole process. It guards no other
// data, so relaxed order is enough; a racing thread merely makes one more failing call.
std::atomic<bool> statxUsable{true};

struct timespec Time(const struct statx_timestamp& t) { return {t.tv_sec, t.tv_nsec}; }

void FromStatx(const struct statx& x, struct stat* st) {
  *st = {};
  st->st_dev = makedev(x.stx_dev_major, x.stx_dev_minor);
  st->st_ino = x.stx_ino;
  st->st_mode = x.stx_mode;
  st->st_nlink = x.stx_nlink;
  st->st_uid = x.stx_uid;
  st->st_gid = x.stx_gid;
  st->st_rdev = makedev(x.stx_rdev_major, x.stx_rdev_minor);
  st->st_size = static_cast<off_t>(x.stx_size);
  st->st_blksize = x.stx_blksize;
  st->st_blocks = static_cast<blkcnt_t>(x.stx_blocks);
  st->st_atim = Time(x.stx_atime);
  st->st_mtim = Time(x.stx_mtime);
  st->st_ctim = Time(x.stx_ctime);
}

}  // namespace

int StatusAt(int dirfd, const char* name, Status* out) {
  int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
  if (statxUsable.load(std::memory_order_relaxed)) {
    struct statx x;
    if (::statx(dirfd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &x) == 0) {
      FromStatx(x, &out->st);
      // The kernel sets the mask bit only when it filled in the mount id; without it, mount means
      // nothing.
      out->hasMount = x.stx_mask & STATX_MNT_ID;
      out->mount = x.stx_mnt_id;
      return 0;
    }
    if (errno != ENOSYS) return errno;
    statxUsable.store(false, std::memory_order_relaxed);
  }
  out->hasMount = false;
  return ::fstatat(dirfd, name, &out->st, flags) == 0 ? 0 : errno;
}

bool SameMount(const Status& a, const Status& b) {
  if (a.hasMount && b.hasMount) return a.mount == b.mount;
  return a.st.st_dev == b.st.st_dev;
}

}  // namespace kernel
