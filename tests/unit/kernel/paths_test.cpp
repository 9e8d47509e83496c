/*
 * Runs the Dos path calls on a small tree written on the host, where c and d serve as drives C:
 * and D:, and checks which entry each name reaches. Each test starts from the files SetUp writes
 * and counts on C: being the current drive with its root as current directory. Later steps within
 * a test often build on the drive or directory an earlier step selected, so their order matters.
 */
#include <gtest/gtest.h>

#include <thread>

#include "kernel_helpers.h"
#include "support/sandbox.h"

namespace {

class Paths : public SandboxTest {
 protected:
  void SetUp() override {
    box.write("c/Docs/Report.TXT", "report");
    box.write("c/Docs/sub/inner.txt", "inner");
    box.write("c/top.txt", "top");
    box.write("d/other.txt", "other");
  }
  // Every failure comes back as 0xFFFF, so a missing file and an unknown drive look alike here;
  // tests that care about the error code call DosQFileMode themselves.
  USHORT Attr(const std::string& path) {
    USHORT attr = 0xFFFF;
    return DosQFileMode(path.c_str(), &attr, 0) == NO_ERROR ? attr : 0xFFFF;
  }
};

TEST_F(Paths, FormsOfAPathNameTheSameEntry) {
  const char* forms[] = {"C:\\Docs\\Report.TXT", "c:\\docs\\report.txt", "C:/DOCS/REPORT.TXT",
                         "\\Docs\\Report.TXT",  "Docs\\Report.TXT",    "C:Docs\\.\\Report.TXT",
                         "C:\\Docs\\sub\\..\\Report.TXT", "C:\\..\\..\\Docs\\Report.TXT"};
  for (const char* form : forms) EXPECT_EQ(Attr(form), FILE_ARCHIVED) << form;
  EXPECT_EQ(Attr("C:\\Docs\\Report.TXT\\"), FILE_ARCHIVED);
  EXPECT_EQ(Attr("C:\\Docs"), FILE_DIRECTORY);
  EXPECT_EQ(Attr("C:\\"), FILE_DIRECTORY);
  EXPECT_EQ(Attr("D:\\other.txt"), FILE_ARCHIVED);
  EXPECT_EQ(Attr("C:\\other.txt"), 0xFFFF);
  EXPECT_EQ(Attr("Q:\\other.txt"), 0xFFFF);
}

// An empty name is an error everywhere, never the current directory it would resolve to.
TEST_F(Paths, AnEmptyNameNamesNothing) {
  // With Docs current, an empty name wrongly taken as relative would reach a real directory.
  ASSERT_EQ(DosChDir("C:\\Docs", 0), NO_ERROR);
  USHORT attr = 0;
  EXPECT_EQ(DosQFileMode("", &attr, 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosSetFileMode("", FILE_HIDDEN, 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDelete("", 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosDeleteAny("", 0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosRmDir("", 0), ERROR_FILE_NOT_FOUND);
  EXPECT_NE(DosChDir("", 0), NO_ERROR);
  EXPECT_EQ(Attr("C:\\Docs"), FILE_DIRECTORY) << "the current directory was changed";
  EXPECT_TRUE(box.exists("c/Docs/Report.TXT"));
}

TEST_F(Paths, ExactNameWinsOverAFoldedOne) {
  box.write("c/Docs/REPORT.TXT", "upper");
  // The read-only bit set through one spelling shows which of the two files answers below.
  ASSERT_EQ(DosSetFileMode("C:\\Docs\\REPORT.TXT", FILE_READONLY | FILE_ARCHIVED, 0), NO_ERROR);
  EXPECT_EQ(Attr("C:\\Docs\\Report.TXT"), FILE_ARCHIVED);
  EXPECT_EQ(Attr("C:\\Docs\\REPORT.TXT"), FILE_READONLY | FILE_ARCHIVED);
}

TEST_F(Paths, CurrentDirectoryPerDriveClampedAtTheRoot) {
  EXPECT_EQ(CurDir(), "");
  EXPECT_EQ(DosChDir("docs\\SUB", 0), NO_ERROR);
  EXPECT_EQ(CurDir(3), "Docs\\sub");  // the host's names
  EXPECT_EQ(Attr("inner.txt"), FILE_ARCHIVED);
  EXPECT_EQ(Attr("..\\Report.TXT"), FILE_ARCHIVED);
  EXPECT_EQ(DosChDir("..", 0), NO_ERROR);
  EXPECT_EQ(CurDir(), "Docs");
  // Docs is one level deep, so two of the three ".." have nowhere to go and are dropped.
  EXPECT_EQ(DosChDir("..\\..\\..", 0), NO_ERROR);
  EXPECT_EQ(CurDir(), "");

  EXPECT_NE(DosChDir("C:\\top.txt", 0), NO_ERROR);   // not a directory
  EXPECT_NE(DosChDir("C:\\nowhere", 0), NO_ERROR);
  EXPECT_EQ(CurDir(), "");

  // A path naming another drive changes that drive's directory only.
  box.mkdir("d/dd");
  EXPECT_EQ(DosChDir("D:\\dd", 0), NO_ERROR);
  EXPECT_EQ(CurDir(4), "dd");
  USHORT disk = 0;
  DosQCurDisk(&disk, nullptr);
  EXPECT_EQ(disk, 3);
  EXPECT_EQ(DosSelectDisk(4), NO_ERROR);
  // Drive 4 is D:, whose current directory is still dd, so this is D:\other.txt.
  EXPECT_EQ(Attr("..\\other.txt"), FILE_ARCHIVED);
  EXPECT_EQ(DosSelectDisk(1), ERROR_INVALID_DRIVE);
  // Drives count from 1 for A:, so 27 lies past Z:.
  EXPECT_EQ(DosSelectDisk(27), ERROR_INVALID_DRIVE);
  DosQCurDisk(&disk, nullptr);
  EXPECT_EQ(disk, 4);
}

TEST_F(Paths, CurrentDirectoryTextMustFitTheBuffer) {
  ASSERT_EQ(DosChDir("C:\\Docs\\sub", 0), NO_ERROR);
  BYTE buf[16];
  USHORT size = 8;  // "Docs\sub" needs 9 with its NUL
  EXPECT_EQ(DosQCurDir(3, buf, &size), ERROR_BUFFER_OVERFLOW);
  EXPECT_EQ(size, 9);
  // The failed call left the needed 9 in size, which is now just enough.
  EXPECT_EQ(DosQCurDir(3, buf, &size), NO_ERROR);
  EXPECT_STREQ(reinterpret_cast<char*>(buf), "Docs\\sub");
  EXPECT_EQ(DosQCurDir(2, buf, &size), ERROR_INVALID_DRIVE);
}

TEST_F(Paths, CurrentDriveAndDirectoryAreSharedByThreads) {
  // Joined before anything is read, so the settings must outlast the thread that made them.
  std::thread([] {
    DosSelectDisk(4);
    DosChDir("C:\\Docs", 0);
  }).join();
  USHORT disk = 0;
  DosQCurDisk(&disk, nullptr);
  EXPECT_EQ(disk, 4);
  EXPECT_EQ(CurDir(3), "Docs");
}

}  // namespace
