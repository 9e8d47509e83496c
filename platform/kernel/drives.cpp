/*
 * Keeps the process's one drive table behind a mutex and answers the disk calls from it. Readers
 * get a DriveView, a copy taken under the lock, and use it after the lock is released; its shared
 * pointer keeps the Drive alive if ReplaceDrives swaps the table meanwhile.
 */
#include "platform/kernel/drives.h"

#include <fcntl.h>

#include <mutex>

#include "platform/doscalls.h"
#include "platform/kernel/drivemap.h"

namespace kernel {
namespace {

struct DriveState {
  std::mutex mutex;
  DriveTable drives;
  std::array<std::vector<std::string>, kDriveCount + 1> cwd;
  int current = 3;
};

DriveState& State() {
  static DriveState* state = new DriveState;  // outlives every thread, even at exit
  return *state;
}

}  // namespace

UniqueFd OpenRoot(const Drive& drive) {
  // The stored path was resolved when mapped, so O_NOFOLLOW refuses a root that has since become a
  // link. A link count of 0 below means the directory was removed after this open.
  UniqueFd fd(::open(drive.root.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  Status now;
  if (!fd.valid() || StatusAt(fd.get(), "", &now) != 0 || !SameMount(now, drive.mount) ||
      now.st.st_nlink == 0) {
    return UniqueFd();
  }
  return fd;
}

void ReplaceDrives(DriveTable drives, int current, std::vector<std::string> cwd) {
  DriveState& s = State();
  std::lock_guard lock(s.mutex);
  s.drives = std::move(drives);
  for (auto& dir : s.cwd) dir.clear();
  s.cwd[current] = std::move(cwd);
  s.current = current;
}

std::string DriveRoot(int drive) {
  DriveView view = ViewDrive(drive);
  return view.drive ? view.drive->root : std::string();
}

DriveView ViewDrive(int drive) {
  DriveState& s = State();
  std::lock_guard lock(s.mutex);
  DriveView view;
  view.number = drive == 0 ? s.current : drive;
  if (view.number >= 1 && view.number <= kDriveCount && s.drives[view.number]) {
    view.drive = s.drives[view.number];
    view.cwd = s.cwd[view.number];
  }
  return view;
}

int CurrentDrive() {
  DriveState& s = State();
  std::lock_guard lock(s.mutex);
  return s.current;
}

void SetCurrentDirectory(const DriveView& view, std::vector<std::string> dir) {
  DriveState& s = State();
  std::lock_guard lock(s.mutex);
  // Pointers are compared, not paths: a new map brings new Drive objects, so a view from before it
  // is dropped silently even when the root is the same.
  if (s.drives[view.number] == view.drive) s.cwd[view.number] = std::move(dir);
}

unsigned long MappedDrives() {
  DriveState& s = State();
  std::lock_guard lock(s.mutex);
  unsigned long bits = 0;
  // With C: and D: mapped the result is 4 | 8 = 12.
  for (int d = 1; d <= kDriveCount; ++d) if (s.drives[d]) bits |= 1UL << (d - 1);
  return bits;
}

}  // namespace kernel

USHORT DosQCurDisk(PUSHORT pusDisk, PULONG pulLogicalDrives) {
  if (pusDisk) *pusDisk = static_cast<USHORT>(kernel::CurrentDrive());
  if (pulLogicalDrives) *pulLogicalDrives = static_cast<ULONG>(kernel::MappedDrives());
  return NO_ERROR;
}

USHORT DosSelectDisk(USHORT usDriveNumber) {
  if (usDriveNumber < 1 || usDriveNumber > kernel::kDriveCount) return ERROR_INVALID_DRIVE;
  kernel::DriveState& s = kernel::State();
  // One lock spans the check and the assignment, so a new map cannot unmap the drive in between.
  std::lock_guard lock(s.mutex);
  if (!s.drives[usDriveNumber]) return ERROR_INVALID_DRIVE;
  s.current = usDriveNumber;
  return NO_ERROR;
}
