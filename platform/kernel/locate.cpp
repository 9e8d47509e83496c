#include "platform/kernel/locate.h"

#include <cerrno>

#include "platform/kernel/errors.h"
#include "platform/kernel/status.h"

namespace kernel {
namespace {

// Looks at one component of dirfd without opening it, exactly or else case-folded. Returns 0
// or an errno; a mount point is another file system.
int StatComponent(const Drive& drive, int dirfd, const std::string& name, struct stat* st,
                  std::string* actual) {
  Status status;
  if (int err = ExactOrFolded(dirfd, name, actual,
                              [&](const std::string& n) { return StatusAt(dirfd, n.c_str(), &status); })) {
    return err;
  }
  *st = status.st;
  return SameMount(status, drive.mount) ? 0 : EXDEV;
}

}  // namespace

USHORT LocateEntry(const OsPath& path, Entry* out) {
  out->name.clear();
  if (USHORT rc = ResolveParent(path, &out->parent)) return rc;
  out->actual = out->parent.dir()->actual;
  if (path.parts.empty()) {
    if (::fstat(out->parent.get(), &out->st) != 0) return ErrorFromErrno(errno);
    return NO_ERROR;
  }
  if (int err = StatComponent(*path.view.drive, out->parent.get(), path.parts.back(), &out->st,
                              &out->name)) {
    return ErrorFromErrno(err);
  }
  out->actual.push_back(out->name);
  return NO_ERROR;
}

}  // namespace kernel
