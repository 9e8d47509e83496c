// The entry a path names, for the calls that act on one: resolved through the pass's held
// directories when one runs.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/doscalls.h"
#include "platform/kernel/held.h"
#include "platform/kernel/path.h"

namespace kernel {

// The entry a path names, looked at without following it, with its parent directory resolved
// (held by the pass, if one runs). Calls act on it by name in parent. For the drive's root,
// name is empty and parent is the root itself.
struct Entry {
  DirRef parent;
  std::string name;  // the host name of the last component
  struct stat st;
  std::vector<std::string> actual;  // host names of every component
  // The entry's name relative to parent, for calls that take a directory and a name.
  std::string at() const { return name.empty() ? "." : name; }
};
USHORT LocateEntry(const OsPath& path, Entry* out);

}  // namespace kernel
