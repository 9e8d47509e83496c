#include "platform/kernel/attributes.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "platform/kernel/dosattrib.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/fd.h"

namespace kernel {
namespace {

constexpr const char* kXattr = "user.DOSATTRIB";
constexpr USHORT kXattrBits = FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
constexpr USHORT kDosBits = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;

// getxattrat and setxattrat (Linux 6.13) and fchmodat2 (6.6) work relative to a directory or on
// an O_PATH descriptor in one call; older kernels take the slower way through /proc.
#ifdef SYS_setxattrat
constexpr long kSetxattrat = SYS_setxattrat;
constexpr long kGetxattrat = SYS_getxattrat;
#else
constexpr long kSetxattrat = 463;
constexpr long kGetxattrat = 464;
#endif
#ifdef SYS_fchmodat2
constexpr long kFchmodat2 = SYS_fchmodat2;
#else
constexpr long kFchmodat2 = 452;
#endif
struct XattrArgs {
  uint64_t value;
  uint32_t size;
  uint32_t flags;
};
std::atomic<bool> xattratUsable{true};
std::atomic<bool> fchmodat2Usable{true};

bool Missing(long result, std::atomic<bool>& usable) {
  if (result >= 0 || errno != ENOSYS) return false;
  usable.store(false, std::memory_order_relaxed);
  return true;
}

// "" reads the entry dirfd itself holds, which may be O_PATH: its /proc link leads to that
// entry (never a link here), as a call on the descriptor would refuse O_PATH.
ssize_t GetXattr(int dirfd, const std::string& name, void* buf, size_t size) {
  if (name.empty()) return ::getxattr(FdPath(dirfd).c_str(), kXattr, buf, size);
  if (xattratUsable.load(std::memory_order_relaxed)) {
    XattrArgs args = {reinterpret_cast<uintptr_t>(buf), static_cast<uint32_t>(size), 0};
    long n = ::syscall(kGetxattrat, dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW, kXattr, &args, sizeof args);
    if (!Missing(n, xattratUsable)) return n;
  }
  return ::lgetxattr((FdPath(dirfd) + "/" + name).c_str(), kXattr, buf, size);
}

// For the ways through /proc: the entry opened O_PATH, provided it is still the one whose
// status was taken and no symbolic link.
UniqueFd OpenSame(int dirfd, const std::string& name, const struct stat& st) {
  UniqueFd fd(::openat(dirfd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat now;
  if (!fd.valid() || ::fstat(fd.get(), &now) != 0) return UniqueFd();
  if (now.st_dev != st.st_dev || now.st_ino != st.st_ino || S_ISLNK(now.st_mode)) {
    errno = ENOENT;
    return UniqueFd();
  }
  return fd;
}

// A file system may take a write of attributes and drop it; tests stand one in.
bool Dropped() { return FaultAt(FaultSite::kAttrDropped) != 0; }

int SetXattr(int dirfd, const std::string& name, const struct stat& st, const std::string& value) {
  if (Dropped()) return 0;
  if (xattratUsable.load(std::memory_order_relaxed)) {
    XattrArgs args = {reinterpret_cast<uintptr_t>(value.data()), static_cast<uint32_t>(value.size()), 0};
    long rc = ::syscall(kSetxattrat, dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW, kXattr, &args, sizeof args);
    if (!Missing(rc, xattratUsable)) return static_cast<int>(rc);
  }
  UniqueFd entry = OpenSame(dirfd, name, st);
  if (!entry.valid()) return -1;
  return ::setxattr(FdPath(entry.get()).c_str(), kXattr, value.data(), value.size(), 0);
}

int ChangeMode(int dirfd, const std::string& name, const struct stat& st, mode_t mode) {
  if (Dropped()) return 0;
  if (fchmodat2Usable.load(std::memory_order_relaxed)) {
    long rc = ::syscall(kFchmodat2, dirfd, name.c_str(), mode, AT_SYMLINK_NOFOLLOW);
    if (!Missing(rc, fchmodat2Usable)) return static_cast<int>(rc);
  }
  UniqueFd entry = OpenSame(dirfd, name, st);
  if (!entry.valid()) return -1;
  return ::chmod(FdPath(entry.get()).c_str(), mode);
}

bool HoldsXattrs(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

USHORT DirectoryBit(const struct stat& st) { return S_ISDIR(st.st_mode) ? FILE_DIRECTORY : 0; }

// What an entry reads as when it holds no user.DOSATTRIB.
USHORT Unmarked(const struct stat& st) { return S_ISDIR(st.st_mode) ? 0 : FILE_ARCHIVED; }

bool ModeReadOnly(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// The entry's user.DOSATTRIB as stored, and parsed when it is in a known form.
struct Stored {
  bool present = false;
  std::string value;
  std::optional<DosAttribValue> parsed;
  int readError = 0;  // a value may be there but could not be read
};

Stored ReadStored(int dirfd, const std::string& name, const struct stat& st) {
  Stored stored;
  if (!HoldsXattrs(st)) return stored;
  // Most entries have none: the first try costs no allocation.
  char first[128];
  ssize_t n = GetXattr(dirfd, name, first, sizeof first);
  std::string value(first, n > 0 ? static_cast<size_t>(n) : 0);
  while (n < 0 && errno == ERANGE) {  // longer: measure, and again if it grew meanwhile
    n = GetXattr(dirfd, name, nullptr, 0);
    if (n < 0) break;
    value.resize(static_cast<size_t>(n) + 1);
    n = GetXattr(dirfd, name, value.data(), value.size());
    if (n >= 0) value.resize(static_cast<size_t>(n));
  }
  if (n < 0) {
    if (errno != ENODATA && errno != ENOTSUP) stored.readError = errno;
    return stored;
  }
  stored.present = true;
  stored.parsed = ParseDosAttrib(value);
  stored.value = std::move(value);
  return stored;
}

// The attribute bits of the entry that its value and its mode say, without the directory bit.
USHORT StoredBits(const Stored& stored, const struct stat& st) {
  USHORT bits = stored.parsed ? static_cast<USHORT>(stored.parsed->attrib & kDosBits) : Unmarked(st);
  if (ModeReadOnly(st)) bits |= FILE_READONLY;
  return bits;
}

// What a change writes, each only when it differs from what is there.
struct Change {
  std::optional<mode_t> mode;
  std::optional<std::string> value;
};

// Read-only lives in the stored value where the entry keeps one (Samba keeps it there and
// needs write access to change it), else in the mode. Clearing it also gives the owner write
// permission back when the mode is what made the entry read-only.
USHORT PlanChange(const Stored& stored, const struct stat& st, USHORT bits, Change* change) {
  const bool readOnly = bits & FILE_READONLY;
  const bool modeReadOnly = ModeReadOnly(st);
  const mode_t mode = st.st_mode & 07777;
  if (!readOnly && modeReadOnly) change->mode = mode | S_IWUSR;
  if (!stored.parsed && (bits & kXattrBits) == Unmarked(st)) {
    if (readOnly && !modeReadOnly) change->mode = mode & ~mode_t{0222};
    return NO_ERROR;
  }
  const bool wasReadOnly = StoredBits(stored, st) & FILE_READONLY;
  const uint32_t before = stored.parsed ? stored.parsed->attrib : 0;
  // The stored bit moves only with a change of read-only: a file read-only by its mode alone
  // keeps its value as it was.
  uint32_t storedReadOnly = readOnly ? FILE_READONLY : 0;
  if (stored.parsed && readOnly == wasReadOnly) storedReadOnly = before & FILE_READONLY;
  const uint32_t word = (before & ~uint32_t{kDosBits}) | (bits & kXattrBits) | storedReadOnly;
  if (!stored.parsed) {
    change->value = NewDosAttrib(word);
  } else if (word != before) {
    change->value = ReplaceDosAttrib(stored.value, *stored.parsed, word);
    if (!change->value) return ERROR_NOT_SUPPORTED;
  }
  return NO_ERROR;
}

// The FAT attribute byte through a readable descriptor; false when the ioctl is not there.
bool FatGet(int readableFd, USHORT* attr) {
  __u32 value = 0;
  if (::ioctl(readableFd, FAT_IOCTL_GET_ATTRIBUTES, &value) != 0) return false;
  *attr = static_cast<USHORT>(value) & kDosBits;
  return true;
}

UniqueFd OpenReadable(int dirfd, const std::string& name, const struct stat& st) {
  if (!HoldsXattrs(st)) return UniqueFd();
  int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (S_ISDIR(st.st_mode) ? O_DIRECTORY : 0);
  return UniqueFd(::openat(dirfd, name.c_str(), flags));
}

// lend: the entry is read-only by its mode and stays so. A user attribute takes a write only
// while its owner may write, so the permission is lent for the write and taken back.
USHORT WriteXattr(int dirfd, const std::string& name, const struct stat& st, const std::string& value,
                  bool lend) {
  if (SetXattr(dirfd, name, st, value) == 0) return NO_ERROR;
  if (errno != EACCES || !lend) return ErrorFromErrno(errno);
  if (ChangeMode(dirfd, name, st, (st.st_mode & 07777) | S_IWUSR) != 0) return ErrorFromErrno(errno);
  int written = SetXattr(dirfd, name, st, value);
  int err = errno;
  USHORT restored = NO_ERROR;
  if (ChangeMode(dirfd, name, st, st.st_mode & 07777) != 0) restored = ErrorFromErrno(errno);
  if (written != 0) return ErrorFromErrno(err);
  return restored;
}

USHORT WriteFat(int readableFd, const struct stat& st, USHORT current, USHORT bits) {
  if (current == bits) return NO_ERROR;
  __u32 value = bits | DirectoryBit(st);
  if (!Dropped() && ::ioctl(readableFd, FAT_IOCTL_SET_ATTRIBUTES, &value) != 0) return ErrorFromErrno(errno);
  USHORT now = 0;
  if (!FatGet(readableFd, &now) || now != bits) return ERROR_WRITE_FAULT;
  return NO_ERROR;
}

// Every write is read back: a file system that took it and changed nothing fails it.
USHORT ReadBack(int dirfd, const std::string& name, USHORT bits) {
  struct stat now;
  if (::fstatat(dirfd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) return ErrorFromErrno(errno);
  if (StoredBits(ReadStored(dirfd, name, now), now) != bits) return ERROR_WRITE_FAULT;
  return NO_ERROR;
}

}  // namespace

void UseRecentAttributeCalls(bool use) {
  xattratUsable.store(use, std::memory_order_relaxed);
  fchmodat2Usable.store(use, std::memory_order_relaxed);
}

bool IsFatFileSystem(int fd) {
  struct statfs fs;
  if (::fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == MSDOS_SUPER_MAGIC || fs.f_type == EXFAT_SUPER_MAGIC;
}

USHORT ReadAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat) {
  if (fat) {
    UniqueFd readable = OpenReadable(dirfd, name, st);
    USHORT attr = 0;
    if (readable.valid() && FatGet(readable.get(), &attr)) return attr | DirectoryBit(st);
  }
  return DirectoryBit(st) | StoredBits(ReadStored(dirfd, name, st), st);
}

bool IsReadOnly(int dirfd, const std::string& name, const struct stat& st, bool fat) {
  if (fat) return ReadAttributes(dirfd, name, st, true) & FILE_READONLY;
  if (ModeReadOnly(st)) return true;
  Stored stored = ReadStored(dirfd, name, st);
  return stored.parsed && (stored.parsed->attrib & FILE_READONLY);
}

USHORT WriteAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat,
                       USHORT attr) {
  const USHORT bits = attr & kDosBits;
  if (fat) {
    UniqueFd readable = OpenReadable(dirfd, name, st);
    USHORT current = 0;
    if (readable.valid() && FatGet(readable.get(), &current)) return WriteFat(readable.get(), st, current, bits);
  }
  Stored stored = ReadStored(dirfd, name, st);
  // A value that could not be read, or is in a form not known here, is never replaced.
  if (stored.readError) return ErrorFromErrno(stored.readError);
  if (stored.present && !stored.parsed) return ERROR_NOT_SUPPORTED;
  Change change;
  if (USHORT rc = PlanChange(stored, st, bits, &change)) return rc;
  if (!change.mode && !change.value) return NO_ERROR;
  // Nothing is changed of an entry that cannot keep the value.
  if (change.value && !HoldsXattrs(st)) return ERROR_ACCESS_DENIED;
  if (change.mode) {
    if (S_ISLNK(st.st_mode)) return ERROR_ACCESS_DENIED;
    if (ChangeMode(dirfd, name, st, *change.mode) != 0) return ErrorFromErrno(errno);
  }
  if (change.value) {
    if (USHORT rc = WriteXattr(dirfd, name, st, *change.value, !change.mode && ModeReadOnly(st))) return rc;
  }
  return ReadBack(dirfd, name, bits);
}

}  // namespace kernel
