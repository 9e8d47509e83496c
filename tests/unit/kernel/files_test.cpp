/*
 * Checks DosOpen, DosRead and DosClose on sandbox files, and the opening of a bare drive letter to
 * learn whether the drive answers. Open fixes the arguments that do not vary, so a test chooses
 * only the name and one of the modes below. The read test injects short host reads, a setting that
 * outlasts a single call and is therefore cleared after each round. The drive tests use the same
 * open call, then take a drive's directory away and expect it to fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kernel_helpers.h"
#include "platform/kernel/faults.h"
#include "support/sandbox.h"

namespace {

using Files = SandboxTest;

constexpr USHORT kReadMode = OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY;
constexpr USHORT kProbeMode =
    OPEN_FLAGS_DASD | OPEN_FLAGS_FAIL_ON_ERROR | OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE;

// FILE_OPEN opens what exists and creates nothing, so size and attributes can be 0; the action
// reported is dropped.
USHORT Open(const char* name, USHORT mode, HFILE* hf) {
  USHORT action = 0;
  return DosOpen(name, hf, &action, 0, 0, FILE_OPEN, mode, 0);
}

// Whatever the host gives per read, as a FUSE or network file system may give less than asked
// before the end.
TEST_F(Files, ReadGivesTheCountsAskedForToTheEnd) {
  std::string data;
  // The pattern repeats only every 182 bytes (26 times 7), so bytes lost or read twice at a seam
  // shift the rest and show in the comparison.
  for (int i = 0; i < 150000; ++i) data += static_cast<char>('a' + i % 26 + (i % 7 == 0));
  box.write("c/big.txt", data);
  // 0 injects no fault; otherwise the host gives at most that many bytes per read. The repeat
  // count is far above the reads needed, so the fault lasts the whole round.
  for (size_t most : {size_t{0}, size_t{1000}, size_t{1}}) {
    SCOPED_TRACE(most);
    if (most) kernel::InjectFault({.site = kernel::FaultSite::kRead, .times = 1 << 30, .most = most});
    HFILE hf = 0;
    ASSERT_EQ(Open("C:\\BIG.TXT", kReadMode, &hf), NO_ERROR);
    std::string got;
    char buf[2048];
    // Uneven sizes put the position at 4203, off any buffer boundary. All of it lies well before
    // the end, so each count must come back in full.
    for (USHORT want : {100, 2048, 7, 2048}) {
      USHORT n = 0;
      ASSERT_EQ(DosRead(hf, buf, want, &n), NO_ERROR);
      EXPECT_EQ(n, want);
      got.append(buf, n);
    }
    // From 4203 there are 145797 bytes left: 71 full buffers, one short read of 389, then 0, which
    // ends the loop. n starts at 1 only to enter it.
    for (USHORT n = 1; n > 0;) {
      ASSERT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
      if (n > 0 && n < sizeof buf) {
        EXPECT_EQ(got.size() + n, data.size()) << "short only at the end";
      }
      got.append(buf, n);
    }
    EXPECT_EQ(got, data);
    // Set to 1 so that the 0 expected below must have been written by the call.
    USHORT n = 1;
    EXPECT_EQ(DosRead(hf, buf, sizeof buf, &n), NO_ERROR);
    EXPECT_EQ(n, 0) << "the end, again";
    EXPECT_EQ(DosClose(hf), NO_ERROR);
    EXPECT_EQ(DosRead(hf, buf, sizeof buf, nullptr), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosClose(hf), ERROR_INVALID_HANDLE);
    kernel::ClearFaults();
  }
}

TEST_F(Files, OpenForReadingOnlyExistingRegularFiles) {
  box.write("c/f.txt", "x");
  HFILE hf;
  EXPECT_NE(Open("C:\\none.txt", kReadMode, &hf), NO_ERROR);
  EXPECT_NE(Open("C:\\", kReadMode, &hf), NO_ERROR);
  EXPECT_NE(Open("C:\\f.txt", OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE, &hf), NO_ERROR);
  EXPECT_EQ(HostContents(box.host("c/f.txt")), "x");
}

// The probe mode asks for read and write, yet works on a bare letter of either case. Unmapped
// letters and a path behind the letter are refused.
TEST_F(Files, DriveProbe) {
  HFILE hf;
  EXPECT_EQ(Open("C:", kProbeMode, &hf), NO_ERROR);
  EXPECT_EQ(DosClose(hf), NO_ERROR);
  EXPECT_EQ(Open("d:", kProbeMode, &hf), NO_ERROR);
  DosClose(hf);
  EXPECT_NE(Open("A:", kProbeMode, &hf), NO_ERROR);
  EXPECT_NE(Open("E:", kProbeMode, &hf), NO_ERROR);
  EXPECT_NE(Open("C:\\x", kProbeMode, &hf), NO_ERROR);
}

// A drive keeps no descriptor of its root, so that its medium can be unmounted; once its
// directory is gone the drive no longer answers.
TEST_F(Files, DriveWhoseRootIsGoneDoesNotAnswer) {
  box.mkdir("e");
  box.map("C=c;E=e");
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    // The error code form does not throw if a descriptor is gone by the time its link is read; the
    // path is then empty and matches nothing.
    std::error_code ec;
    EXPECT_NE(std::filesystem::read_symlink(fd.path(), ec).string(), box.host("e"));
  }
  HFILE hf;
  ASSERT_EQ(Open("E:", kProbeMode, &hf), NO_ERROR);
  DosClose(hf);
  std::filesystem::remove(box.host("e"));
  EXPECT_NE(Open("E:", kProbeMode, &hf), NO_ERROR);
  // Drive 5 is E:, counting from A: as 1.
  BYTE info[64];
  EXPECT_NE(DosQFSInfo(5, 2, info, sizeof info), NO_ERROR);
}

}  // namespace
