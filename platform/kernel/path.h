// OS/2 paths on the host: "C:\DIR\NAME", "\DIR", "SUB\NAME", "." and "..", '/' like '\'.
// Everything resolves beneath the drive's root, follows no symbolic link and stays on the
// root's file system. Each component is looked up exactly, else as the first name in directory
// order that equals it with a to z folded.
#pragma once

#include <cerrno>
#include <string>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"
#include "platform/kernel/fd.h"

namespace kernel {

// A path taken apart: the drive and the components below its root, with "." and ".." applied
// textually (".." at the root stays at the root).
struct OsPath {
  DriveView view;
  std::vector<std::string> parts;
};
USHORT ParsePath(PCSZ text, OsPath* out);

// Opens (O_PATH) the directory that parts name below the drive's root. actual, when given,
// receives the host names of the components.
USHORT OpenDirectory(const Drive& drive, const std::vector<std::string>& parts, UniqueFd* out,
                     std::vector<std::string>* actual = nullptr);

// Opens one component of dirfd, exactly or else case-folded, beneath dirfd, following no link
// and staying on the drive's mount. Returns the descriptor or -errno.
int OpenComponent(const Drive& drive, int dirfd, const std::string& name, int flags,
                  std::string* actual);

// The first name of the directory that equals name with a to z folded, or "".
std::string FindFolded(int dirfd, const std::string& name);

// Runs step (0 or an errno) on name in dirfd, and when no entry is named so exactly, on the
// name that equals it with a to z folded. *actual is the name step was last given.
template <typename Step>
int ExactOrFolded(int dirfd, const std::string& name, std::string* actual, Step step) {
  *actual = name;
  if (int err = step(name); err != ENOENT) return err;
  std::string folded = FindFolded(dirfd, name);
  if (folded.empty()) return ENOENT;
  *actual = std::move(folded);
  return step(*actual);
}

// A readable descriptor of the directory an O_PATH descriptor names.
UniqueFd ReopenDirectory(int pathFd);

// Tests run the component walk that stands in for openat2 on older kernels.
void UseOpenat2(bool use);

}  // namespace kernel
