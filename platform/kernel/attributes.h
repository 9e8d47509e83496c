// The attribute word of a host entry. Read-only is the absence of every write permission;
// hidden, system and archived live in the extended attribute user.DOSATTRIB as the text
// "0x%x" (as Samba and Wine keep them); an entry without it is archived when it is a file and
// has none of them when it is a directory. On vfat and exfat the real attribute byte is used.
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

// Whether the same entry is read-only: on other file systems than FAT its status tells.
bool IsReadOnly(int dirfd, const std::string& name, const struct stat& st, bool fat);

// Writes the same entry's attribute word.
USHORT WriteAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat,
                       USHORT attr);

// Tests take the ways through /proc that stand in for the newer calls on older kernels.
void UseRecentAttributeCalls(bool use);

}  // namespace kernel
