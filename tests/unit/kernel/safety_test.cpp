/*
 * Checks that file and directory calls neither leave the drive nor pass through a symbolic link
 * inside it, and that opening a FIFO does not block. The fixture puts victims on both sides of the
 * drive root. The tests that try destructive calls then inspect those victims directly on the
 * host, so a wrong answer from the calls themselves cannot hide damage.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>

#include "kernel_helpers.h"
#include "platform/kernel/attributes.h"
#include "platform/kernel/path.h"
#include "support/sandbox.h"

namespace {

// Every case runs with the recent calls (openat2, *xattrat, fchmodat2) and with what stands in
// for them on older kernels (the component walk, /proc). The links: one with an absolute
// target (which openat2 refuses beneath a root anyway), one that leaves the drive through "..",
// and two that stay inside it, one of them through "..": only the refusal of every link keeps
// those from being followed.
class Safety : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    kernel::UseOpenat2(GetParam());
    kernel::UseRecentAttributeCalls(GetParam());
    box.write("outside/victim.txt", "keep");
    box.mkdir("outside/victimdir");
    box.write("c/real/file.txt", "inside");
    box.mkdir("c/real/sub");
    ASSERT_EQ(symlink(box.host("outside").c_str(), box.host("c/link").c_str()), 0);
    ASSERT_EQ(symlink("../outside", box.host("c/up").c_str()), 0);
    ASSERT_EQ(symlink("real", box.host("c/inside").c_str()), 0);
    ASSERT_EQ(symlink("../real", box.host("c/real/again").c_str()), 0);
  }
  // Switches back to the recent calls, so that a case run with false does not pass its setting on
  // to later tests in the process.
  void TearDown() override {
    kernel::UseOpenat2(true);
    kernel::UseRecentAttributeCalls(true);
  }
  // Looks for several kinds of damage: a deleted file reads as empty contents, a removed directory
  // no longer exists, and an attribute change is sought in the owner's write bit and in
  // user.DOSATTRIB. A failing getxattr counts as no record written.
  bool Untouched(const std::string& file, const std::string& contents, const std::string& dir) {
    return HostContents(box.host(file)) == contents && box.exists(dir) && Mode(box.host(file)) & S_IWUSR &&
           getxattr(box.host(file).c_str(), "user.DOSATTRIB", nullptr, 0) < 0;
  }
  bool VictimsUntouched() {
    return Untouched("outside/victim.txt", "keep", "outside/victimdir") &&
           Untouched("c/real/file.txt", "inside", "c/real/sub");
  }
  Sandbox box;
};

TEST_P(Safety, LinkToADirectoryIsAFileAndNeverWalked) {
  // The root lists no "." or "..", and the links carry a plain file's attribute even though the
  // mask admits directories.
  EXPECT_EQ(Search("C:\\*.*", FILE_DIRECTORY),
            (std::vector<Listed>{{"inside", FILE_ARCHIVED}, {"link", FILE_ARCHIVED}, {"real", FILE_DIRECTORY},
                                 {"up", FILE_ARCHIVED}}));
  for (const char* dir : {"C:\\link", "C:\\LINK", "C:\\up", "C:\\inside", "C:\\real\\again", "real\\AGAIN"}) {
    SCOPED_TRACE(dir);
    USHORT rc = 0;
    EXPECT_TRUE(Search(std::string(dir) + "\\*.*", FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM, &rc).empty());
    EXPECT_NE(rc, NO_ERROR);
    EXPECT_NE(DosChDir(dir, 0), NO_ERROR);
    EXPECT_EQ(CurDir(), "");
  }
}

TEST_P(Safety, DestructiveCallsThroughALinkFailAndTouchNothing) {
  // Directories are included because DosRmDir could not harm a file anyway, and other letter cases
  // because a folded match must refuse a link just as an exact one does.
  const char* const paths[] = {
      "C:\\link\\victim.txt", "C:\\Link\\VICTIM.TXT", "\\link\\victimdir", "link\\victim.txt",
      "C:\\up\\victim.txt",   "C:\\UP\\victimdir",    "C:\\inside\\file.txt", "C:\\Inside\\sub",
      "C:\\real\\again\\file.txt", "real\\again\\SUB",
  };
  for (const char* path : paths) {
    EXPECT_NE(DosDelete(path, 0), NO_ERROR) << path;
    EXPECT_NE(DosDeleteAny(path, 0), NO_ERROR) << path;
    EXPECT_NE(DosRmDir(path, 0), NO_ERROR) << path;
    EXPECT_NE(DosSetFileMode(path, FILE_READONLY | FILE_HIDDEN, 0), NO_ERROR) << path;
    USHORT attr;
    EXPECT_NE(DosQFileMode(path, &attr, 0), NO_ERROR) << path;
    HFILE hf;
    USHORT action;
    EXPECT_NE(DosOpen(path, &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE, 0), NO_ERROR) << path;
  }
  EXPECT_TRUE(VictimsUntouched());
}

TEST_P(Safety, DotDotNeverLeavesTheDriveRoot) {
  // The surplus ".." stay at the root, so the first path means C:\outside\victim.txt, which does
  // not exist on the drive.
  for (const char* path : {"C:\\..\\outside\\victim.txt", "..\\..\\outside\\victim.txt",
                           "C:\\real\\..\\..\\outside\\victim.txt", "C:/../outside/victim.txt"}) {
    EXPECT_NE(DosDelete(path, 0), NO_ERROR) << path;
    EXPECT_NE(DosDeleteAny(path, 0), NO_ERROR) << path;
    EXPECT_NE(DosSetFileMode(path, FILE_HIDDEN, 0), NO_ERROR) << path;
  }
  EXPECT_NE(DosRmDir("C:\\..\\outside\\victimdir", 0), NO_ERROR);
  EXPECT_EQ(DosChDir("C:\\..\\..", 0), NO_ERROR);
  EXPECT_EQ(CurDir(), "");
  EXPECT_EQ(Names(Search("C:\\..\\*.*", FILE_DIRECTORY)), (std::vector<std::string>{"inside", "link", "real", "up"}));
  EXPECT_TRUE(VictimsUntouched());
}

TEST_P(Safety, OpeningAFifoFailsAtOnce) {
  ASSERT_EQ(mkfifo(box.host("c/pipe").c_str(), 0644), 0);
  // A blocking open of a FIFO for reading waits for a writer, and none ever comes here. The open
  // of a directory must fail within the same limit.
  auto start = std::chrono::steady_clock::now();
  HFILE hf;
  USHORT action;
  EXPECT_NE(DosOpen("C:\\pipe", &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE, 0), NO_ERROR);
  EXPECT_NE(DosOpen("C:\\real", &hf, &action, 0, 0, FILE_OPEN, OPEN_SHARE_DENYNONE, 0), NO_ERROR);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  // Listed as a plain file all the same.
  EXPECT_EQ(Search("C:\\pipe", 0), (std::vector<Listed>{{"pipe", FILE_ARCHIVED}}));
}

// The one value drives both switches in SetUp, so recent and replacement calls are never mixed
// within a case.
INSTANTIATE_TEST_SUITE_P(Resolution, Safety, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "RecentCalls" : "OlderKernel"; });

}  // namespace
