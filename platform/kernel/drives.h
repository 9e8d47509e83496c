// The kernel's drive table: the mapped roots, the current drive and each drive's current
// directory, shared by every thread.
#pragma once

#include <sys/types.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/kernel/fd.h"
#include "platform/kernel/status.h"

namespace kernel {

struct Drive {
  std::string root;  // host directory, resolved once when mapped
  Status mount;      // the root's status, which tells its mount; nothing beneath it may be on another
  bool fat = false;  // vfat or exfat, for the whole drive since it is one file system
  // Every change of the file system passes through this host, so a watch sees it: a network
  // or FUSE file system can change behind the watch's back.
  bool watched = false;
};

constexpr int kDriveCount = 26;
using DriveTable = std::array<std::shared_ptr<const Drive>, kDriveCount + 1>;  // [1] is A:

// A drive and its current directory (host names of the components below the root) as they
// stood at one moment. drive is null when the drive is not mapped.
struct DriveView {
  int number = 0;
  std::shared_ptr<const Drive> drive;
  std::vector<std::string> cwd;
};

// An O_PATH descriptor of the drive's root, opened afresh for each operation so that a mapped
// medium can still be unmounted; invalid when the root is gone or another file system stands
// there now (the drive does not answer).
UniqueFd OpenRoot(const Drive& drive);

// drive 0 means the current drive.
DriveView ViewDrive(int drive);
int CurrentDrive();
// Makes dir the current directory of a drive, unless the drive was remapped meanwhile.
void SetCurrentDirectory(const DriveView& view, std::vector<std::string> dir);
// Bit n set when drive n+1 is mapped.
unsigned long MappedDrives();
// Puts a new map in force: current becomes the current drive, at cwd; every other drive's
// current directory is its root.
void ReplaceDrives(DriveTable drives, int current, std::vector<std::string> cwd);

}  // namespace kernel
