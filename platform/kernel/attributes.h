// The attribute word of a host entry. Hidden, system and archived live in the extended
// attribute user.DOSATTRIB in whichever form Samba or Wine left it (dosattrib.h); an entry
// without it is archived when it is a file and has none of them when it is a directory.
// Read-only is the absence of every write permission or a stored read-only bit, and a change
// of it changes both. On vfat and exfat the real attribute byte is used.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/doscalls.h"

namespace kernel {

// Whether fd lies on a FAT file system (vfat, exfat).
bool IsFatFileSystem(int fd);

// The entry name of directory dirfd ("." for the directory itself), st its status, fat
// whether its file system is FAT.
USHORT ReadAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat);

// Whether the same entry is read-only; its value is read only when its status does not tell.
bool IsReadOnly(int dirfd, const std::string& name, const struct stat& st, bool fat);

// Writes the same entry's attribute word; only what changes is written. A stored value in a
// form not known here fails with ERROR_NOT_SUPPORTED and is left as it is.
USHORT WriteAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat,
                       USHORT attr);

// Tests take the ways through /proc that stand in for the newer calls on older kernels.
void UseRecentAttributeCalls(bool use);

}  // namespace kernel
