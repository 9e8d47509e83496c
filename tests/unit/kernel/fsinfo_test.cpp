/*
 * Compares DosQFSInfo's allocation figures with what statvfs reports for the host directory behind
 * C:, then queries the volume label by drive number.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "kernel_helpers.h"
#include "support/sandbox.h"

namespace {

using FsInfo = SandboxTest;

TEST_F(FsInfo, AllocationInSectorsAndVolumeAnswer) {
  FSALLOCATE info = {};
  ASSERT_EQ(DosQFSInfo(3, 1, reinterpret_cast<PBYTE>(&info), sizeof info), NO_ERROR);
  struct statvfs vfs;
  ASSERT_EQ(statvfs(box.host("c").c_str(), &vfs), 0);
  EXPECT_EQ(info.cbSector, 512);
  // f_blocks counts units of f_frsize, so the unit size must match too: 4096 bytes come back as 8
  // sectors.
  EXPECT_EQ(ULONGLONG{info.cSectorUnit} * 512, vfs.f_frsize);
  EXPECT_EQ(info.cUnit, vfs.f_blocks);
  // Free space may change between the two calls, so only its upper bound is checked.
  EXPECT_LE(info.cUnitAvail, info.cUnit);

  FSINFO label;
  EXPECT_EQ(DosQFSInfo(0, 2, reinterpret_cast<PBYTE>(&label), sizeof label), NO_ERROR);
  EXPECT_EQ(DosQFSInfo(4, 2, reinterpret_cast<PBYTE>(&label), sizeof label), NO_ERROR);
  EXPECT_NE(DosQFSInfo(1, 2, reinterpret_cast<PBYTE>(&label), sizeof label), NO_ERROR);
  EXPECT_NE(DosQFSInfo(26, 2, reinterpret_cast<PBYTE>(&label), sizeof label), NO_ERROR);
  EXPECT_NE(DosQFSInfo(3, 3, reinterpret_cast<PBYTE>(&label), sizeof label), NO_ERROR);
}

}  // namespace
