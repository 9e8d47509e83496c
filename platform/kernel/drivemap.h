// The drive map: which host directory each drive letter names.
#pragma once

#include <string>

namespace kernel {

// Replaces the whole map with a KESTO_DRIVES-style text ("C=/srv/data;D=/home/me"). Each path
// must be an existing directory. On a malformed text the map is left as it was, *error names
// the bad entry and the result is false. Afterwards the current drive is the one whose root
// holds the host's working directory (longest prefix), else the first mapped drive from C:;
// every drive's current directory is its root except the one holding the working directory.
bool SetDriveMap(const std::string& spec, std::string* error);

// The default map of a machine: C: is "/", then the other real file systems.
std::string DefaultDriveMap();

// The host directory of a mapped drive (1 = A:), or "" when the drive is not mapped.
std::string DriveRoot(int drive);

}  // namespace kernel
