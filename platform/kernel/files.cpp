// What DosOpen opens: regular files for reading (read ahead in large blocks), the printer,
// and drive probes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/doscalls.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/files.h"
#include "platform/kernel/fold.h"
#include "platform/kernel/held.h"
#include "platform/kernel/locate.h"
#include "platform/kernel/path.h"
#include "platform/kernel/status.h"

namespace kernel {
namespace {

constexpr size_t kReadAhead = 64 * 1024;

class ReadFile : public OpenObject {
 public:
  explicit ReadFile(UniqueFd fd) : fd_(std::move(fd)) {}

  USHORT Read(void* buf, USHORT count, USHORT* got) override {
    std::lock_guard lock(mutex_);
    auto* out = static_cast<char*>(buf);
    size_t done = 0;
    // The end met by the call before: given once, without asking the host again.
    if (std::exchange(atEnd_, false)) {
      *got = 0;
      return NO_ERROR;
    }
    while (done < count) {
      if (pos_ == len_) {
        // Some file systems (FUSE with direct I/O, network ones) give less than asked before
        // the end: only a read that gives nothing ends the file.
        if (USHORT rc = Refill()) {
          if (done == 0) return rc;
          break;
        }
        if (len_ == 0) {
          atEnd_ = done > 0;
          break;
        }
      }
      size_t n = std::min(size_t{count} - done, len_ - pos_);
      std::memcpy(out + done, buffer_.get() + pos_, n);
      pos_ += n;
      done += n;
    }
    *got = static_cast<USHORT>(done);
    return NO_ERROR;
  }

  USHORT Write(const void*, USHORT, USHORT* written) override {
    *written = 0;
    return ERROR_ACCESS_DENIED;
  }

 private:
  USHORT Refill() {
    // Not cleared: read fills what is used of it.
    if (!buffer_) buffer_.reset(new char[kReadAhead]);
    pos_ = len_ = 0;
    size_t ask = kReadAhead;
    if (int err = FaultAt(FaultSite::kRead, &ask)) return ErrorFromErrno(err);
    ssize_t n;
    do n = ::read(fd_.get(), buffer_.get(), ask);
    while (n < 0 && errno == EINTR);
    if (n < 0) return ErrorFromErrno(errno);
    len_ = static_cast<size_t>(n);
    return NO_ERROR;
  }

  std::mutex mutex_;
  UniqueFd fd_;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0, len_ = 0;
  bool atEnd_ = false;
};

// A drive opened as a device: nothing is read or written through it.
class DriveProbe : public OpenObject {
 public:
  USHORT Read(void*, USHORT, USHORT* got) override {
    *got = 0;
    return NO_ERROR;
  }
  USHORT Write(const void*, USHORT, USHORT* written) override {
    *written = 0;
    return ERROR_ACCESS_DENIED;
  }
};

USHORT OpenDriveProbe(PCSZ name, std::unique_ptr<OpenObject>* out) {
  char letter = FoldUpper(name[0]);
  if (letter < 'A' || letter > 'Z' || name[1] != ':' || name[2]) return ERROR_INVALID_PARAMETER;
  DriveView view = ViewDrive(letter - 'A' + 1);
  if (!view.drive) return ERROR_INVALID_DRIVE;
  UniqueFd root = OpenRoot(*view.drive);
  if (!root.valid() || !ReopenDirectory(root.get()).valid()) return ERROR_NOT_READY;
  *out = std::make_unique<DriveProbe>();
  return NO_ERROR;
}

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;

// A file of a directory that the pass has listed: the listing says it is a regular file, so it
// is opened at once, by name in the held directory, and its status through the new descriptor
// must agree (a regular file, on the drive's mount). False when the listing cannot tell.
bool OpenListed(const OsPath& path, UniqueFd* out) {
  // Outside a pass nothing is listed: resolving the parent here would only be done again.
  if (path.parts.empty() || !InPass()) return false;
  DirRef parent;
  if (ResolveParent(path, &parent) != NO_ERROR) return false;
  const Named* e = ListedEntry(parent.dir(), path.parts.back());
  if (!e || e->type != DT_REG) return false;
  UniqueFd fd(::openat(parent.get(), e->found.name.c_str(), kReadFlags));
  Status status;
  if (!fd.valid() || StatusAt(fd.get(), "", &status) != 0 || !S_ISREG(status.st.st_mode) ||
      !SameMount(status, path.view.drive->mount)) {
    return false;
  }
  *out = std::move(fd);
  return true;
}

// Regular files only: the entry's status is looked at before it is opened, so that a FIFO,
// socket or device is not opened. It is then opened by name in the directory that was
// resolved, non-blocking so that an entry swapped for a FIFO meanwhile cannot hang the
// caller, and it must still be the file that was looked at.
USHORT OpenForReading(PCSZ name, USHORT flags, USHORT mode, std::unique_ptr<OpenObject>* out) {
  if ((mode & 0x7) != OPEN_ACCESS_READONLY || !(flags & FILE_OPEN)) return ERROR_ACCESS_DENIED;
  OsPath path;
  if (USHORT rc = ParsePath(name, &path)) return rc;
  UniqueFd listed;
  if (OpenListed(path, &listed)) {
    *out = std::make_unique<ReadFile>(std::move(listed));
    return NO_ERROR;
  }
  Entry entry;
  if (USHORT rc = LocateEntry(path, &entry)) return rc;
  if (!S_ISREG(entry.st.st_mode)) return ERROR_ACCESS_DENIED;
  UniqueFd fd(::openat(entry.parent.get(), entry.name.c_str(), kReadFlags));
  if (!fd.valid()) return ErrorFromErrno(errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || st.st_dev != entry.st.st_dev || st.st_ino != entry.st.st_ino ||
      !S_ISREG(st.st_mode)) {
    return ERROR_ACCESS_DENIED;
  }
  *out = std::make_unique<ReadFile>(std::move(fd));
  return NO_ERROR;
}

}  // namespace
}  // namespace kernel

USHORT DosOpen(PCSZ pszFname, PHFILE phf, PUSHORT pusAction, ULONG, USHORT, USHORT fsOpenFlags,
               USHORT fsOpenMode, ULONG) {
  using namespace kernel;
  if (!pszFname || !phf) return ERROR_INVALID_PARAMETER;
  std::unique_ptr<OpenObject> object;
  USHORT rc;
  if (fsOpenMode & OPEN_FLAGS_DASD) {
    rc = OpenDriveProbe(pszFname, &object);
  } else if (FoldedEqual(pszFname, "PRN")) {
    rc = OpenPrinter(&object);
  } else {
    rc = OpenForReading(pszFname, fsOpenFlags, fsOpenMode, &object);
  }
  if (rc == NO_ERROR) rc = AddFileHandle(std::move(object), phf);
  if (rc == NO_ERROR && pusAction) *pusAction = 1;  // the object existed
  return rc;
}
