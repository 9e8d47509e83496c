#include "platform/kernel/attributes.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/xattr.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/errors.h"
#include "platform/kernel/fd.h"
#include "platform/kernel/path.h"

namespace kernel {
namespace {

constexpr const char* kXattr = "user.DOSATTRIB";
constexpr USHORT kXattrBits = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr USHORT kFatBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// getxattrat (Linux 6.13) reads an entry's attribute relative to its directory in one call;
// older kernels take the slower path through /proc.
#ifdef SYS_getxattrat
constexpr long kGetxattrat = SYS_getxattrat;
#else
constexpr long kGetxattrat = 464;
#endif
struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};
std::atomic<bool> getxattratUsable{true};

ssize_t GetXattrAt(int dirfd, const std::string& name, char* buf, size_t size) {
  if (getxattratUsable.load(std::memory_order_relaxed)) {
    XattrArgs args = {reinterpret_cast<uintptr_t>(buf), static_cast<uint32_t>(size), 0};
    long n = ::syscall(kGetxattrat, dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW, kXattr, &args, sizeof args);
    if (n >= 0 || errno != ENOSYS) return n;
    getxattratUsable.store(false, std::memory_order_relaxed);
  }
  return ::lgetxattr((FdPath(dirfd) + "/" + name).c_str(), kXattr, buf, size);
}

bool HoldsXattrs(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

USHORT TypeBits(const struct stat& st) {
  USHORT attr = S_ISDIR(st.st_mode) ? FILE_DIRECTORY : 0;
  if ((st.st_mode & 0222) == 0) attr |= FILE_READONLY;
  return attr;
}

// Hidden, system and archived from the extended attribute at path (getxattr or lgetxattr).
template <typename Get>
USHORT XattrBits(const struct stat& st, Get get) {
  USHORT fallback = S_ISDIR(st.st_mode) ? 0 : FILE_ARCHIVED;
  if (!HoldsXattrs(st)) return fallback;
  char value[64];
  ssize_t n = get(value, sizeof value - 1);
  if (n < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return fallback;
  value[n] = '\0';  // Samba follows the text with a NUL and binary data
  char* end = nullptr;
  unsigned long bits = std::strtoul(value + 2, &end, 16);
  if (end == value + 2) return fallback;
  return static_cast<USHORT>(bits) & kXattrBits;
}

// The FAT attribute byte through a readable descriptor; false when the ioctl is not there.
bool FatGet(int readableFd, USHORT* attr) {
  __u32 value = 0;
  if (::ioctl(readableFd, FAT_IOCTL_GET_ATTRIBUTES, &value) != 0) return false;
  *attr = static_cast<USHORT>(value) & kFatBits;
  return true;
}

UniqueFd ReopenReadable(int pathFd, const struct stat& st) {
  if (!HoldsXattrs(st)) return UniqueFd();
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0);
  return UniqueFd(::open(FdPath(pathFd).c_str(), flags));
}

USHORT ChangeReadOnly(int fd, const struct stat& st, bool readOnly) {
  mode_t mode = st.st_mode & 07777;
  mode = readOnly ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
  if (S_ISLNK(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (::chmod(FdPath(fd).c_str(), mode) != 0) return ErrorFromErrno(errno);
  return NO_ERROR;
}

USHORT WriteXattr(int fd, const struct stat& st, USHORT bits) {
  if (!HoldsXattrs(st)) return ERROR_ACCESS_DENIED;
  char text[16];
  int n = std::snprintf(text, sizeof text, "0x%x", bits);
  if (::setxattr(FdPath(fd).c_str(), kXattr, text, static_cast<size_t>(n), 0) != 0) {
    return ErrorFromErrno(errno);
  }
  return NO_ERROR;
}

}  // namespace

bool IsFatFileSystem(int fd) {
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == EXFAT_SUPER_MAGIC;
}

USHORT ReadAttributes(int fd, const struct stat& st) {
  USHORT dir = S_ISDIR(st.st_mode) ? FILE_DIRECTORY : 0;
  if (IsFatFileSystem(fd)) {
    UniqueFd readable = ReopenReadable(fd, st);
    USHORT attr = 0;
    if (readable.valid() && FatGet(readable.get(), &attr)) return attr | dir;
  }
  std::string path = FdPath(fd);
  return TypeBits(st) | XattrBits(st, [&](char* buf, size_t size) {
           return ::getxattr(path.c_str(), kXattr, buf, size);
         });
}

USHORT ReadAttributesAt(int dirfd, const std::string& name, const struct stat& st, bool fat) {
  USHORT dir = S_ISDIR(st.st_mode) ? FILE_DIRECTORY : 0;
  if (fat && HoldsXattrs(st)) {
    UniqueFd readable(::openat(dirfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    USHORT attr = 0;
    if (readable.valid() && FatGet(readable.get(), &attr)) return attr | dir;
  }
  return TypeBits(st) | XattrBits(st, [&](char* buf, size_t size) {
           return GetXattrAt(dirfd, name, buf, size);
         });
}

USHORT WriteAttributes(int fd, const struct stat& st, USHORT attr) {
  USHORT dir = S_ISDIR(st.st_mode) ? FILE_DIRECTORY : 0;
  if (IsFatFileSystem(fd)) {
    UniqueFd readable = ReopenReadable(fd, st);
    __u32 value = (attr & kFatBits) | dir;
    USHORT current = 0;
    if (readable.valid() && FatGet(readable.get(), &current)) {
      if (::ioctl(readable.get(), FAT_IOCTL_SET_ATTRIBUTES, &value) != 0) return ErrorFromErrno(errno);
      return NO_ERROR;
    }
  }
  USHORT current = ReadAttributes(fd, st);
  bool readOnly = attr & FILE_READONLY;
  bool changeReadOnly = readOnly != static_cast<bool>(current & FILE_READONLY);
  bool changeXattr = (attr & kXattrBits) != (current & kXattrBits);
  // A user attribute needs write permission: lift read-only before, set it after.
  if (changeReadOnly && !readOnly) {
    if (USHORT rc = ChangeReadOnly(fd, st, false)) return rc;
  }
  if (changeXattr) {
    if (USHORT rc = WriteXattr(fd, st, attr & kXattrBits)) return rc;
  }
  if (changeReadOnly && readOnly) return ChangeReadOnly(fd, st, true);
  return NO_ERROR;
}

}  // namespace kernel
