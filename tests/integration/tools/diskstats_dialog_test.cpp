// Disk Statistics from the menu command: the disk figures at once, the directory figures when
// the walk ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>
#include <string>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "tools/diskstats.h"

namespace {

// Runs the Disk Statistics dialog over sandbox directories and compares the text of its controls
// with figures worked out separately from stat and statvfs. A test first sets the current
// directory, which the dialog takes as its path when it opens, then opens it and runs a walk to
// its end or stops partway to look at it. The five directory fields are gathered into one value,
// so a single comparison covers both rows and the subdirectory count. Sizes too large for sandbox
// files are sent to the dialog as scan events instead.
struct Figures {
  std::string dirBytes, dirFiles, subdirBytes, subdirFiles, subdirs;
  bool operator==(const Figures&) const = default;
};

// GoogleTest finds this operator by argument lookup and uses it when a comparison fails; without
// it the message would show the object's raw bytes.
std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "{" << f.dirBytes << " in " << f.dirFiles << "; " << f.subdirBytes << " in "
             << f.subdirFiles << "; " << f.subdirs << " subdirectories}";
}

// Figures with thousands separators, from the standard library's grouping rather than the
// program's own formatter.
struct Thousands : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  // The last group size repeats, so a single 3 covers a number of any length: 1234567 becomes
  // 1,234,567.
  std::string do_grouping() const override { return "\3"; }
};

std::string Commas(ULONGLONG value) {
  std::ostringstream out;
  // The locale owns the facet and deletes it with its last copy, so the new needs no matching
  // delete.
  out.imbue(std::locale(std::locale::classic(), new Thousands));
  out << value;
  return out.str();
}

class DiskStatsTest : public ToolTest {
 protected:
  // The order here must follow the members of Figures, since the braces fill them by position.
  Figures Shown(HWND hwnd) {
    return {Text(hwnd, IDC_DIRBYTES), Text(hwnd, IDC_DIRFILES), Text(hwnd, IDC_SUBDIRBYTES),
            Text(hwnd, IDC_SUBDIRFILES), Text(hwnd, IDC_SUBDIRS)};
  }
  // The space a file takes on the disk, as the directory search reports it.
  ULONGLONG Allocated(const std::string& relative) {
    struct stat st;
    EXPECT_EQ(stat(box.host(relative).c_str(), &st), 0) << relative;
    // st_blocks is in 512-byte units whatever the file system's block size: a 1-byte file holding
    // 8 of them gives 4096.
    return (ULONGLONG)st.st_blocks * 512;
  }
  void SetDosAttr(const std::string& relative, const char* value) {
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_EQ(setxattr(box.host(relative).c_str(), "user.DOSATTRIB", value, strlen(value), 0), 0);
  }
  std::string Total(const std::string& hostDir) {
    struct statvfs vfs;
    EXPECT_EQ(statvfs(hostDir.c_str(), &vfs), 0) << hostDir;
    // f_blocks is counted in f_frsize units, not f_bsize; the cast keeps the product in 64 bits.
    return Commas((ULONGLONG)vfs.f_blocks * vfs.f_frsize);
  }
  // Free space changes under the test's feet (other programs write): only its form is checked.
  static bool IsFigure(const std::string& text) {
    // A field still holding its single blank fails this, and so does a figure shortened with a
    // unit letter.
    return !text.empty() && text.find_first_not_of("0123456789,") == std::string::npos;
  }
};

TEST_F(DiskStatsTest, OpensWithTheDiskFiguresAndBlankDirectoryFigures) {
  SetCurrent("C:");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  EXPECT_EQ(hwnd, hwndDiskStats);
  EXPECT_EQ(Text(hwnd, IDC_DISKTOTAL), Total(box.host("c")));
  EXPECT_TRUE(IsFigure(Text(hwnd, IDC_DISKAVAIL))) << Text(hwnd, IDC_DISKAVAIL);
  EXPECT_EQ(Text(hwnd, IDC_FILESPEC), "*.*");
  EXPECT_EQ(Shown(hwnd), (Figures{" ", " ", " ", " ", " "}));
  EXPECT_FALSE(Enabled(hwnd, IDC_CANCEL));
  EXPECT_TRUE(Enabled(hwnd, IDC_OK));
}

TEST_F(DiskStatsTest, AnUnansweringDriveShowsNoDirectoryAndZeroTwice) {
  box.mkdir("e");
  box.map("C=c;E=e");
  SetCurrent("E:");
  // Removed only after E: has become current, so the dialog opens on a drive whose directory has
  // gone.
  std::filesystem::remove(box.host("e"));
  HWND hwnd = OpenTool(IDM_STATISTICS);
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "E:\\");
  EXPECT_EQ(Text(hwnd, IDC_DISKTOTAL), "0");
  EXPECT_EQ(Text(hwnd, IDC_DISKAVAIL), "0");
  EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(DiskStatsTest, WithoutSubdirectoriesTheSubdirectoryRowIsZero) {
  box.write("c/top/one", "1");
  box.write("c/top/empty", "");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  EXPECT_EQ(Shown(hwnd), (Figures{Commas(Allocated("c/top/one")), "2", "0", "0", "0"}))
      << "a 1-byte file counts a whole allocation unit, an empty one nothing";
  EXPECT_EQ(Text(hwnd, IDC_SEARCHING), "");
  EXPECT_TRUE(Enabled(hwnd, IDC_OK));
  EXPECT_FALSE(Enabled(hwnd, IDC_CANCEL));
}

TEST_F(DiskStatsTest, EveryLevelBelowCountsInTheSubdirectoryRow) {
  box.write("c/top/a.txt", "aaaa");
  box.write("c/top/l1/b.txt", "b");
  box.write("c/top/l1/l2/c.txt", std::string(10000, 'c'));
  box.write("c/top/l1/l2/l3/d.txt", "d");
  box.write("c/top/l1/l2/l3/e.doc", "e");
  box.mkdir("c/top/other");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  ULONGLONG below = Allocated("c/top/l1/b.txt") + Allocated("c/top/l1/l2/c.txt") +
                    Allocated("c/top/l1/l2/l3/d.txt") + Allocated("c/top/l1/l2/l3/e.doc");
  // Below top are four files (b, c, d, e) and four directories (l1, l2, l3 and the empty other).
  EXPECT_EQ(Shown(hwnd), (Figures{Commas(Allocated("c/top/a.txt")), "1", Commas(below), "4", "4"}));

  // A specification limits the files, never the directories walked and counted.
  SetText(hwnd, IDC_FILESPEC, "*.TXT");
  // The second run in the same dialog has to start from zero: totals carried over would give 2 and
  // 7 files instead of 1 and 3.
  RunScan(hwnd);
  below -= Allocated("c/top/l1/l2/l3/e.doc");
  EXPECT_EQ(Shown(hwnd), (Figures{Commas(Allocated("c/top/a.txt")), "1", Commas(below), "3", "4"}));
}

TEST_F(DiskStatsTest, HiddenSystemAndReadOnlyFilesAreCounted) {
  box.write("c/top/hidden", "h");
  box.write("c/top/system", "s");
  box.write("c/top/readonly", "r");
  SetDosAttr("c/top/hidden", "0x2");
  SetDosAttr("c/top/system", "0x4");
  chmod(box.host("c/top/readonly").c_str(), 0444);
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  EXPECT_EQ(Shown(hwnd).dirFiles, "3");
}

TEST_F(DiskStatsTest, SecondOkShowsDiskFiguresAtOnceAndDirectoryFiguresAtTheEnd) {
  // D: on a file system of another size, so that its figures differ from C:'s.
  char shm[] = "/dev/shm/kesto-test-XXXXXX";
  if (!mkdtemp(shm)) GTEST_SKIP() << "no /dev/shm";
  // GTEST_SKIP returns from the test body, so the directory is removed by a destructor, which runs
  // on every way out.
  struct RemoveAtEnd {
    std::string dir;
    ~RemoveAtEnd() { std::filesystem::remove_all(dir); }
  } removeShm{shm};
  std::filesystem::create_directory_symlink(shm, box.host("d2"));
  // Equal totals are taken to mean the same file system, where the check of the disk figure after
  // Ok could not tell D: from C:.
  bool sameFs = Total(box.host("d2")) == Total(box.host("c"));
  box.map("C=c;D=d2");
  if (sameFs) GTEST_SKIP() << "/dev/shm is not a file system of its own here";
  // C: has its only file in a subdirectory and D: has its only file at the top, so the two runs
  // cannot show the same directory figures.
  box.write("c/top/sub/a", "a");
  box.write("d2/one", "1");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  const Figures first = Shown(hwnd);
  EXPECT_EQ(first.subdirFiles, "1");

  SetText(hwnd, IDC_DRIVEPATH, "D:\\");
  Press(hwnd, IDC_OK);
  EXPECT_EQ(Text(hwnd, IDC_DISKTOTAL), Total(box.host("d2"))) << "taken at Ok";
  EXPECT_EQ(Shown(hwnd), first) << "the previous run stays until this one ends";
  EXPECT_TRUE(Enabled(hwnd, IDC_CANCEL));
  EXPECT_FALSE(Enabled(hwnd, IDC_OK));
  EXPECT_FALSE(Enabled(hwnd, IDC_EXIT));
  EXPECT_FALSE(Enabled(hwnd, IDC_HELP));
  PumpUntil([] { return scanRunning == 0; });
  EXPECT_EQ(Shown(hwnd), (Figures{Commas(Allocated("d2/one")), "1", "0", "0", "0"}));
}

TEST_F(DiskStatsTest, CancelShowsWhatWasCountedSoFar) {
  // Twenty subdirectories leave plenty of the walk undone when Cancel arrives.
  for (int d = 0; d < 20; ++d) box.write("c/top/d" + std::to_string(d) + "/f", "f");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  Press(hwnd, IDC_OK);
  // The walk waits for the dialog at every paced event: Cancel comes while it is in d0, before
  // it takes the next subdirectory.
  PumpUntil([&] { return Text(hwnd, IDC_SEARCHING).find("C:\\top\\d") == 0; });
  Press(hwnd, IDC_CANCEL);
  PumpUntil([] { return scanRunning == 0 && continueScan == 0; });
  PumpUntil([&] { return Enabled(hwnd, IDC_OK); });
  const Figures partial = Shown(hwnd);
  // Only one of the twenty was counted, which proves both that the walk stopped early and that its
  // partial figures were shown.
  EXPECT_EQ(partial.subdirs, "1");
  EXPECT_FALSE(Enabled(hwnd, IDC_CANCEL));
}

// A figure too wide for its field is shown rounded with a unit letter, never cut.
TEST_F(DiskStatsTest, FiguresWiderThanTheirFieldsKeepReadingCorrectly) {
  box.mkdir("c/top");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  // The finished run over an empty directory left nothing to add to, so these events alone make
  // the totals. Here 12345678901234567 divided by 1,000,000 and rounded is 12,345,678,901, shown
  // with M.
  WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(SE_TOPFILE), MPFROMULONGLONG(12345678901234567ull));
  for (int i = 0; i < 3; ++i) WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(SE_SUBDIR), MPVOID);
  WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(SE_DONE), MPVOID);
  EXPECT_EQ(Text(hwnd, IDC_DIRBYTES), "12,345,678,901 M");
  EXPECT_EQ(Text(hwnd, IDC_DIRFILES), "1");
  EXPECT_EQ(Text(hwnd, IDC_SUBDIRS), "3");
}

// Totals pass 4 GiB in one file and in their sum: each row adds its files in 64 bits.
TEST_F(DiskStatsTest, TotalsBeyondThirtyTwoBitsAreKeptWhole) {
  box.mkdir("c/top");
  SetCurrent("C:\\top");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  RunScan(hwnd);
  for (USHORT code : {SE_TOPFILE, SE_SUBFILE}) {
    // 5 GiB alone passes the 32-bit limit, and with 3 GiB more the sum is 8,589,934,592, exactly
    // twice 2^32, which a 32-bit total would show as 0.
    WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(code), MPFROMULONGLONG(5ull << 30));
    WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(code), MPFROMULONGLONG(3ull << 30));
  }
  WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(SE_SUBDIR), MPVOID);
  WinSendMsg(hwnd, UM_SCANEVENT, MPFROMSHORT(SE_DONE), MPVOID);
  EXPECT_EQ(Shown(hwnd), (Figures{"8,589,934,592", "2", "8,589,934,592", "2", "1"}));
}

TEST_F(DiskStatsTest, ExitKeepsTheSpecificationForTheNextOpening) {
  SetCurrent("C:");
  HWND hwnd = OpenTool(IDM_STATISTICS);
  SetText(hwnd, IDC_FILESPEC, "*.LOG");
  RunScan(hwnd);
  // Exit ends this dialog and clears its handle, so the text found in the next one must come from
  // settings that outlive the window.
  Press(hwnd, IDC_EXIT);
  EXPECT_EQ(hwndDiskStats, NULLHANDLE);
  hwnd = OpenTool(IDM_STATISTICS);
  EXPECT_EQ(Text(hwnd, IDC_FILESPEC), "*.LOG");
}

}  // namespace
