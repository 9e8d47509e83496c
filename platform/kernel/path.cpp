/*
 * Path text becomes a component list first, with no component looked up on disk, and only then are
 * descriptors opened from it. Opening a directory tries the joined path in a single openat2 call
 * with the names exactly as given. When that finds nothing, or the kernel lacks the call, a walk
 * goes down from the root one component at a time, scanning a directory for a folded match only
 * after the exact name has failed. All threads share one flag that says whether openat2 is still
 * worth trying.
 */
#include "platform/kernel/path.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/kernel/dirread.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/fold.h"

namespace kernel {
namespace {

// Relaxed order is enough: the flag guards no other data, and a thread that reads a stale true
// merely gets ENOSYS once more.
std::atomic<bool> openat2Usable{true};

// One openat2 beneath dirfd: no link, no other file system. -1 with errno on failure.
int Openat2(int dirfd, const std::string& path, int flags) {
  // Zeroed because openat2 rejects a nonzero mode when nothing is being created.
  struct open_how how = {};
  how.flags = static_cast<unsigned>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_XDEV;
  return static_cast<int>(::syscall(SYS_openat2, dirfd, path.c_str(), &how, sizeof how));
}

// Opens one component of dirfd. Returns the descriptor or -errno.
int OpenStep(const Drive& drive, int dirfd, const std::string& name, int flags) {
  if (openat2Usable.load(std::memory_order_relaxed)) {
    int fd = Openat2(dirfd, name, flags);
    if (fd >= 0) return fd;
    if (errno != ENOSYS) return -errno;
    openat2Usable.store(false, std::memory_order_relaxed);
  }
  // Without openat2: the name is a single component; O_NOFOLLOW refuses a link (or, with
  // O_PATH, opens the link itself), and the mount id tells another file system or a bind
  // mount of the same one.
  int fd = ::openat(dirfd, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -errno;
  Status st;
  // An empty name asks about the descriptor itself, so the mount checked is that of the entry
  // really opened. EXDEV is also what openat2 gives for a crossed mount, so callers see one error
  // either way.
  if (StatusAt(fd, "", &st) != 0 || !SameMount(st, drive.mount)) {
    ::close(fd);
    return -EXDEV;
  }
  return fd;
}

}  // namespace

std::string FindFolded(int dirfd, const std::string& name) {
  // An O_PATH descriptor cannot be listed. If reopening fails, the empty result reads as no match,
  // and ExactOrFolded answers ENOENT.
  UniqueFd dir = ReopenDirectory(dirfd);
  std::string found;
  if (!dir.valid()) return found;
  ForEachName(dir.get(), [&](std::string_view entry, unsigned char) {
    if (entry == "." || entry == ".." || !FoldedEqual(entry, name)) return true;
    found = entry;
    return false;
  });
  return found;
}

int OpenComponent(const Drive& drive, int dirfd, const std::string& name, int flags,
                  std::string* actual) {
  int fd = -1;
  // The step may run twice; fd then holds the second result, the first having been a failure with
  // nothing to close.
  int err = ExactOrFolded(dirfd, name, actual, [&](const std::string& n) {
    fd = OpenStep(drive, dirfd, n, flags);
    return fd < 0 ? -fd : 0;
  });
  return err ? -err : fd;
}

void UseOpenat2(bool use) { openat2Usable.store(use, std::memory_order_relaxed); }

UniqueFd ReopenDirectory(int pathFd) {
  return UniqueFd(::openat(pathFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

USHORT ParsePath(PCSZ text, OsPath* out) {
  // An empty name names nothing; taken as the current directory it would act on that.
  if (!text) return ERROR_INVALID_PARAMETER;
  if (!*text) return ERROR_FILE_NOT_FOUND;
  int drive = 0;
  if (text[0] && text[1] == ':') {
    char c = FoldUpper(text[0]);
    if (c < 'A' || c > 'Z') return ERROR_INVALID_DRIVE;
    drive = c - 'A' + 1;
    text += 2;
  }
  out->view = ViewDrive(drive);
  if (!out->view.drive) return ERROR_INVALID_DRIVE;
  if (*text == '\\' || *text == '/') {
    out->parts.clear();
  } else {
    out->parts = out->view.cwd;
  }
  std::string part;
  // The loop also handles the terminating NUL as a separator, so the last component is stored too:
  // "C:\A\..\B" gives drive 3 and the single part "B".
  for (const char* p = text;; ++p) {
    if (*p && *p != '\\' && *p != '/') {
      part += *p;
      continue;
    }
    if (part == "..") {
      if (!out->parts.empty()) out->parts.pop_back();
    } else if (part.size() > 255) {
      return ERROR_FILENAME_EXCED_RANGE;
    } else if (!part.empty() && part != ".") {
      out->parts.push_back(part);
    }
    part.clear();
    if (!*p) break;
  }
  return NO_ERROR;
}

USHORT OpenDirectory(const Drive& drive, const std::vector<std::string>& parts, UniqueFd* out,
                     std::vector<std::string>* actual) {
  if (actual) actual->clear();
  UniqueFd root = OpenRoot(drive);
  if (!root.valid()) return ERROR_NOT_READY;
  if (parts.empty()) {
    *out = std::move(root);
    return NO_ERROR;
  }
  if (openat2Usable.load(std::memory_order_relaxed)) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : "/") + part;
    int fd = Openat2(root.get(), joined, O_PATH | O_DIRECTORY);
    if (fd >= 0) {
      out->reset(fd);
      if (actual) *actual = parts;
      return NO_ERROR;
    }
    // ENOENT may only mean a difference in case, so the walk decides; other errors are final.
    if (errno != ENOENT && errno != ENOSYS) return ErrorFromErrno(errno);
  }
  UniqueFd cur = std::move(root);
  for (const auto& part : parts) {
    std::string name;
    int fd = OpenComponent(drive, cur.get(), part, O_PATH | O_DIRECTORY, &name);
    if (fd == -ENOENT) return ERROR_PATH_NOT_FOUND;
    if (fd < 0) return ErrorFromErrno(-fd);
    // Closes the parent, which had to stay open until its child was opened.
    cur.reset(fd);
    if (actual) actual->push_back(name);
  }
  *out = std::move(cur);
  return NO_ERROR;
}

}  // namespace kernel
