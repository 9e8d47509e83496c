/*
 * Reads an entry's status together with its mount id, and tells whether a mount may stand on an
 * entry of a directory. StatusAt prefers statx and turns to fstatat for good once statx is found
 * missing; SameMount then has only device numbers to compare. HoldsMount asks one process-wide
 * MountParents, which caches the parent directories of mount points under a mutex. When the table
 * cannot be opened or read, the answer is true, meaning that a mount is possible.
 */
#include "platform/kernel/status.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "platform/kernel/fd.h"

namespace kernel {
namespace {

std::atomic<bool> statxUsable{true};

struct timespec Time(const struct statx_timestamp& t) { return {t.tv_sec, t.tv_nsec}; }

void FromStatx(const struct statx& x, struct stat* st) {
  *st = {};
  // Joined into one number so that it compares equal to the st_dev that stat and fstat give.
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

// A mount table path, its blanks, tabs, newlines and backslashes written as octal escapes.
std::string Unescaped(const std::string& field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

// The directories that mounts stand in (device and inode), from the mount table as last read.
// The table is read again when it has changed since (the kernel tells through poll), and when
// the process or its mount namespace is another than it was read for.
class MountParents {
 public:
  bool Holds(dev_t dev, ino_t ino) {
    std::lock_guard lock(mutex_);
    if (Moved()) Open();
    if (!table_.valid()) return true;
    struct pollfd p = {table_.get(), POLLPRI, 0};
    // The poll does not wait, and it reports a change once. If the read that follows fails, read_
    // stays false and the answer stays true until a later read succeeds.
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLPRI | POLLERR))) Read();
    return !read_ || parents_.count({dev, ino}) > 0;
  }

 private:
  bool Moved() {
    struct stat ns;
    if (::stat("/proc/self/ns/mnt", &ns) != 0) return true;
    // pid_ starts at 0, which no process has here, so the first call opens the table. After a fork
    // the child must open its own, as the inherited descriptor still shows the table of the
    // process that opened it.
    const bool moved = pid_ != ::getpid() || ns.st_dev != nsDev_ || ns.st_ino != nsIno_;
    nsDev_ = ns.st_dev;
    nsIno_ = ns.st_ino;
    return moved;
  }
  void Open() {
    pid_ = ::getpid();
    table_.reset(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    if (table_.valid()) Read();
  }
  void Read() {
    // Cleared first, so that an early return below leaves the table marked as unknown rather than
    // half read.
    read_ = false;
    parents_.clear();
    std::string text;
    char buffer[16384];
    if (::lseek(table_.get(), 0, SEEK_SET) != 0) return;
    for (ssize_t n; (n = ::read(table_.get(), buffer, sizeof buffer)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return;
      text.append(buffer, static_cast<size_t>(n));
    }
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string id, parent, device, root, point;
      if (!(fields >> id >> parent >> device >> root >> point)) continue;
      const std::string path = Unescaped(point);
      const size_t slash = path.find_last_of('/');
      // The root has no parent directory whose entry it could cover.
      if (path == "/" || slash == std::string::npos) continue;
      struct stat st;
      // The parent is recorded, not the mount point: "/mnt/a" stores "/mnt", and "/mnt", with its
      // slash at 0, stores "/".
      if (::stat(slash == 0 ? "/" : path.substr(0, slash).c_str(), &st) == 0) parents_.insert({st.st_dev, st.st_ino});
    }
    read_ = true;
  }

  std::mutex mutex_;
  UniqueFd table_;
  pid_t pid_ = 0;
  dev_t nsDev_ = 0;
  ino_t nsIno_ = 0;
  bool read_ = false;
  std::set<std::pair<dev_t, ino_t>> parents_;
};

}  // namespace

int StatusAt(int dirfd, const char* name, Status* out) {
  int flags = AT_SYMLINK_NOFOLLOW | (*name ? 0 : AT_EMPTY_PATH);
  if (statxUsable.load(std::memory_order_relaxed)) {
    struct statx x;
    if (::statx(dirfd, name, flags, STATX_BASIC_STATS | STATX_MNT_ID, &x) == 0) {
      FromStatx(x, &out->st);
      // A kernel that has statx but not this field leaves the bit clear, and mount then means
      // nothing.
      out->hasMount = x.stx_mask & STATX_MNT_ID;
      out->mount = x.stx_mnt_id;
      return 0;
    }
    // Only ENOSYS condemns statx itself; other errors concern this entry and go to the caller.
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

bool HoldsMount(int dirfd, const struct stat& st) {
  static MountParents* parents = new MountParents;
  struct stat own = st;
  // An inode of 0 stands for a status not known, so it is fetched here; if that fails, a mount
  // cannot be ruled out.
  if (own.st_ino == 0 && ::fstat(dirfd, &own) != 0) return true;
  return parents->Holds(own.st_dev, own.st_ino);
}

}  // namespace kernel
