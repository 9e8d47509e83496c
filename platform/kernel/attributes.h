// The attribute word of a host entry. Hidden, system and archived live in the extended
// attribute user.DOSATTRIB in whichever form Samba or Wine left it (dosattrib.h); an entry
// without it is archived when it is a file and has none of them when it is a directory.
// Read-only is the absence of every write permission or a stored read-only bit. A change of it
// goes to the stored bit where a value is kept (so that Samba, which keeps it there, can still
// change it) and to the mode where none is; clearing it always gives the owner write
// permission back. On vfat and exfat the real attribute byte is used.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/doscalls.h"

namespace kernel {

// Whether fd lies on a FAT file system (vfat, exfat).
bool IsFatFileSystem(int fd);

// The entry name of directory dirfd ("." for the directory itself; "", not on FAT, for the
// entry dirfd holds, which may be O_PATH), st its status, fat whether its file system is FAT.
USHORT ReadAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat);

// Whether the same entry is read-only; its value is read only when its status does not tell.
bool IsReadOnly(int dirfd, const std::string& name, const struct stat& st, bool fat);

// Writes the same entry's attribute word; only what changes is written, and what was written
// is read back. A stored value in a form not known here, or one whose form cannot say the new
// word, fails with ERROR_NOT_SUPPORTED and is left as it is; a write the file system dropped
// fails with ERROR_WRITE_FAULT.
USHORT WriteAttributes(int dirfd, const std::string& name, const struct stat& st, bool fat,
                       USHORT attr);

// Tests take the ways through /proc that stand in for the newer calls on older kernels.
void UseRecentAttributeCalls(bool use);

}  // namespace kernel
