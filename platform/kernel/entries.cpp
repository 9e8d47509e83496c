// Calls on one named entry: attributes, deletion, directory removal, current directory.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/doscalls.h"
#include "platform/kernel/attributes.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/held.h"
#include "platform/kernel/locate.h"
#include "platform/kernel/path.h"

namespace {

// The path keeps the DriveView the entry was found through. Callers take the FAT flag and the
// current directory from that view instead of asking the table again, so one call works with one
// map throughout.
USHORT Open(PCSZ name, kernel::OsPath* path, kernel::Entry* entry) {
  if (USHORT rc = kernel::ParsePath(name, path)) return rc;
  return kernel::LocateEntry(*path, entry);
}

USHORT Attributes(const kernel::OsPath& path, const kernel::Entry& entry) {
  return kernel::ReadAttributes(entry.parent.get(), entry.at(), entry.st, path.view.drive->fat);
}

}  // namespace

USHORT DosQFileMode(PCSZ pszFname, PUSHORT pusAttribute, ULONG) {
  kernel::OsPath path;
  kernel::Entry entry;
  if (USHORT rc = Open(pszFname, &path, &entry)) return rc;
  // With a null pusAttribute the call still tells whether the entry can be located.
  if (pusAttribute) *pusAttribute = Attributes(path, entry);
  return NO_ERROR;
}

USHORT DosSetFileMode(PCSZ pszFname, USHORT usAttribute, ULONG) {
  kernel::OsPath path;
  kernel::Entry entry;
  if (USHORT rc = Open(pszFname, &path, &entry)) return rc;
  if (int err = kernel::FaultAt(kernel::FaultSite::kSetMode)) return kernel::ErrorFromErrno(err);
  // Touched comes after the last refusal made in this function and before the host is changed; the
  // removals below keep the same order.
  kernel::Touched(entry.parent.dir());
  return kernel::WriteAttributes(entry.parent.get(), entry.at(), entry.st, path.view.drive->fat,
                                 usAttribute);
}

// The name is removed from the directory that was resolved, never through a path string, so a
// component swapped for a link meanwhile cannot redirect it.
USHORT DosDelete(PCSZ pszFname, ULONG) {
  kernel::OsPath path;
  kernel::Entry entry;
  if (USHORT rc = Open(pszFname, &path, &entry)) return rc;
  // An entry with an empty name leaves unlinkat nothing to remove from a parent. Directories are
  // left to DosRmDir.
  if (entry.name.empty() || S_ISDIR(entry.st.st_mode)) return ERROR_ACCESS_DENIED;
  // The host asks for write permission on the directory, not on the file, so the read-only
  // attribute has to be enforced here.
  if (kernel::IsReadOnly(entry.parent.get(), entry.name, entry.st, path.view.drive->fat)) {
    return ERROR_ACCESS_DENIED;
  }
  if (int err = kernel::FaultAt(kernel::FaultSite::kUnlink)) return kernel::ErrorFromErrno(err);
  kernel::Touched(entry.parent.dir());
  // Flag 0 makes the host refuse a directory that took the name since the check above.
  if (::unlinkat(entry.parent.get(), entry.name.c_str(), 0) != 0) return kernel::ErrorFromErrno(errno);
  return NO_ERROR;
}

// Nothing is looked at first: unlinkat itself refuses a directory and a mount point, and on
// the host neither the mode nor user.DOSATTRIB of a file stops its removal.
USHORT DosDeleteAny(PCSZ pszFname, ULONG) {
  kernel::OsPath path;
  if (USHORT rc = kernel::ParsePath(pszFname, &path)) return rc;
  // A path without parts has no name to delete, and parts.back() below needs at least one.
  if (path.parts.empty()) return ERROR_ACCESS_DENIED;
  kernel::DirRef parent;
  if (USHORT rc = kernel::ResolveParent(path, &parent)) return rc;
  if (int err = kernel::FaultAt(kernel::FaultSite::kUnlink)) return kernel::ErrorFromErrno(err);
  kernel::Touched(parent.dir());
  std::string actual;
  // The removal itself is the callback, so no earlier status can go stale. It returns 0 or the
  // errno for the name it is given.
  int err = kernel::ExactOrFolded(parent.get(), path.parts.back(), &actual, [&](const std::string& n) {
    return ::unlinkat(parent.get(), n.c_str(), 0) == 0 ? 0 : errno;
  });
  if (err) return kernel::ErrorFromErrno(err);
  return NO_ERROR;
}

USHORT DosRmDir(PCSZ pszDirPath, ULONG) {
  kernel::OsPath path;
  kernel::Entry entry;
  if (USHORT rc = Open(pszDirPath, &path, &entry)) return rc;
  if (entry.name.empty()) return ERROR_ACCESS_DENIED;
  if (!S_ISDIR(entry.st.st_mode)) return ERROR_PATH_NOT_FOUND;
  // As on the original, a drive's current directory cannot be removed: it would be left
  // naming nothing.
  if (entry.actual == path.view.cwd) return ERROR_CURRENT_DIRECTORY;
  if (int err = kernel::FaultAt(kernel::FaultSite::kRmdir)) return kernel::ErrorFromErrno(err);
  kernel::Touched(entry.parent.dir());
  // AT_REMOVEDIR gives rmdir's behaviour: the host refuses a directory that still has entries, and
  // its errno is translated.
  if (::unlinkat(entry.parent.get(), entry.name.c_str(), AT_REMOVEDIR) != 0) {
    return kernel::ErrorFromErrno(errno);
  }
  return NO_ERROR;
}

// Changes the directory of the drive the path names, not which drive is current. The parts stored
// are those OpenDirectory reports, which DosRmDir later compares with an entry's own. The
// descriptor closes on return, so no directory is held open.
USHORT DosChDir(PCSZ pszDirPath, ULONG) {
  kernel::OsPath path;
  if (USHORT rc = kernel::ParsePath(pszDirPath, &path)) return rc;
  kernel::UniqueFd dir;
  std::vector<std::string> actual;
  if (USHORT rc = kernel::OpenDirectory(*path.view.drive, path.parts, &dir, &actual)) return rc;
  kernel::SetCurrentDirectory(path.view, std::move(actual));
  return NO_ERROR;
}

USHORT DosQCurDir(USHORT usDriveNumber, PBYTE pszPathBuf, PUSHORT pcbPathBuf) {
  kernel::DriveView view = kernel::ViewDrive(usDriveNumber);
  if (!view.drive) return ERROR_INVALID_DRIVE;
  if (!pcbPathBuf) return ERROR_INVALID_PARAMETER;
  std::string text;
  for (const auto& part : view.cwd) text += (text.empty() ? "" : "\\") + part;
  // The text has no drive and no leading backslash: {"a", "b"} gives "a\b" and needs 4 bytes with
  // its NUL, a root gives "" and needs 1. A null buffer is a way to ask for the size, answered
  // with the same error as a short one.
  if (!pszPathBuf || text.size() + 1 > *pcbPathBuf) {
    *pcbPathBuf = static_cast<USHORT>(text.size() + 1);
    return ERROR_BUFFER_OVERFLOW;
  }
  std::memcpy(pszPathBuf, text.c_str(), text.size() + 1);
  return NO_ERROR;
}
