// Drive figures from the host's statvfs, as 512-byte sectors.
#include <sys/statvfs.h>

#include <cstring>

#include "platform/doscalls.h"
#include "platform/kernel/drives.h"

// Answers both levels only after the drive's root has been opened and fstatvfs has succeeded, so a
// drive that is not ready fails at level 2 as well. The buffer size is checked last, per level,
// and nothing is written to a buffer that is too small.
USHORT DosQFSInfo(USHORT usDriveNumber, USHORT usFSInfoLevel, PBYTE pbInfo, USHORT cbInfo) {
  if (usFSInfoLevel != 1 && usFSInfoLevel != 2) return ERROR_INVALID_LEVEL;
  if (!pbInfo) return ERROR_INVALID_PARAMETER;
  kernel::DriveView view = kernel::ViewDrive(usDriveNumber);
  if (!view.drive) return ERROR_INVALID_DRIVE;
  struct statvfs vfs;
  kernel::UniqueFd root = kernel::OpenRoot(*view.drive);
  if (!root.valid() || ::fstatvfs(root.get(), &vfs) != 0) return ERROR_NOT_READY;

  if (usFSInfoLevel == 2) {
    if (cbInfo < sizeof(FSINFO)) return ERROR_BUFFER_OVERFLOW;
    std::memset(pbInfo, 0, sizeof(FSINFO));  // no volume label
    return NO_ERROR;
  }
  if (cbInfo < sizeof(FSALLOCATE)) return ERROR_BUFFER_OVERFLOW;
  FSALLOCATE info = {};
  unsigned long unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  info.cbSector = 512;
  // A 4096-byte unit gives 8 sectors per unit and leaves the block counts as they are.
  if (unit >= 512 && unit % 512 == 0) {
    info.cSectorUnit = static_cast<ULONG>(unit / 512);
    info.cUnit = vfs.f_blocks;
    info.cUnitAvail = vfs.f_bavail;
  } else {
    // Other sizes are counted in single sectors: 1000 blocks of 256 bytes become 500.
    info.cSectorUnit = 1;
    info.cUnit = static_cast<ULONGLONG>(vfs.f_blocks) * unit / 512;
    info.cUnitAvail = static_cast<ULONGLONG>(vfs.f_bavail) * unit / 512;
  }
  std::memcpy(pbInfo, &info, sizeof info);
  return NO_ERROR;
}
