// The attribute word of a host entry. Read-only is the absence of every write permission;
// hidden, system and archived live in the extended attribute user.DOSATTRIB as the text
// "0x%x" (as Samba and Wine keep them); an entry without it is archived when it is a file and
// has none of them when it is a directory. On vfat and exfat the real attribute byte is used.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/doscalls.h"

namespace kernel {

// fd: an O_PATH descriptor of the entry, st its status.
USHORT ReadAttributes(int fd, const struct stat& st);
USHORT WriteAttributes(int fd, const struct stat& st, USHORT attr);

// For a directory search: the entry name of the readable directory dirfd.
bool IsFatFileSystem(int fd);
USHORT ReadAttributesAt(int dirfd, const std::string& name, const struct stat& st, bool fat);

}  // namespace kernel
