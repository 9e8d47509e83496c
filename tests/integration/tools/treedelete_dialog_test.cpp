// Tree Delete from its dialog: directories listed deepest first, removed from the bottom up,
// with a warning for every file and directory that stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "platform/kernel/drivemap.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace {

using Entries = std::vector<std::string>;

// A file that nobody can delete while the guard lives: immutable for root, else in a directory
// without write permission (then the directory must hold nothing else).
class Pinned {
 public:
  explicit Pinned(const std::string& hostPath) : path_(hostPath) {
    if (geteuid() == 0) {
      immutable_ = SetImmutable(true);
    } else {
      chmod(Dir().c_str(), 0555);
    }
  }
  ~Pinned() {
    if (immutable_) {
      SetImmutable(false);
    } else if (geteuid() != 0) {
      chmod(Dir().c_str(), 0755);
    }
  }
  bool ok() const { return geteuid() != 0 || immutable_; }

 private:
  std::string Dir() const { return std::filesystem::path(path_).parent_path(); }
  bool SetImmutable(bool on) {
    int fd = open(path_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }
  std::string path_;
  bool immutable_ = false;
};

class TreeDeleteTest : public DestructiveToolTest {
 protected:
  // WORK holds A (which holds A1) and B, found in that order, with files in each.
  void MakeWork() {
    box.write("c/WORK/A/A1/deep.txt");
    box.write("c/WORK/A/a.txt");
    box.write("c/WORK/B/ro.txt");
    box.write("c/WORK/top.txt");
    ASSERT_EQ(DosSetFileMode("C:\\WORK\\B\\ro.txt", FILE_READONLY, 0), NO_ERROR);
    SetCurrent("C:\\WORK");
  }
  bool Focused(HWND hwnd, USHORT id) {
    return WinQueryFocus(HWND_DESKTOP, FALSE) == WinWindowFromID(hwnd, id);
  }
  // Delete with the confirmation answered Ok.
  void Delete(HWND hwnd) { EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, Answer::Ok)); }
};

TEST_F(TreeDeleteTest, RemovesTheListedTreeFromTheBottomUp) {
  MakeWork();
  HWND hwnd = OpenTool(IDM_DELETETREE);
  EXPECT_TRUE(Focused(hwnd, IDC_DRIVEPATH));
  EXPECT_FALSE(Enabled(hwnd, IDC_DELETE));
  Scan(hwnd, "C:\\WORK");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\WORK\\A\\A1", "C:\\WORK\\A", "C:\\WORK\\B", "C:\\WORK"}));
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       4");
  EXPECT_TRUE(Enabled(hwnd, IDC_DELETE));
  EXPECT_TRUE(Focused(hwnd, IDC_DRIVEPATH));

  Delete(hwnd);
  EXPECT_EQ(Warnings(), Entries{});
  EXPECT_FALSE(box.exists("c/WORK")) << "read-only files included";
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "C:\\");
  EXPECT_EQ(Text(hwnd, IDC_SEARCHING), "");
  EXPECT_FALSE(Enabled(hwnd, IDC_DELETE));
  EXPECT_TRUE(Focused(hwnd, IDC_DRIVEPATH));
}

// An Ok whose directory cannot be selected empties the list; Found: says so too.
TEST_F(TreeDeleteTest, FailedOkLeavesNoCountOfTheOldList) {
  MakeWork();
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  ASSERT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       4");
  Scan(hwnd, "C:\\NOPE");
  EXPECT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
}

TEST_F(TreeDeleteTest, ConfirmationOtherThanOkRemovesNothing) {
  MakeWork();
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  for (Answer answer : {Answer::Cancel, Answer::Escape}) {
    EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, answer));
    EXPECT_EQ(ListEntries(hwnd).size(), 4u);
    EXPECT_TRUE(box.exists("c/WORK/A/A1/deep.txt"));
  }
  Press(hwnd, IDC_EXIT);
  treeDeleteSettings.confirmDelete = 0;
  hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  Press(hwnd, IDC_DELETE);
  EXPECT_FALSE(box.exists("c/WORK")) << "no confirmation asked";
}

TEST_F(TreeDeleteTest, TypedRootIsEmptiedButKept) {
  box.write("c/root.txt");
  box.write("c/sub/s.txt");
  SetCurrent("C:");
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\sub", "C:"}));
  Delete(hwnd);
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(std::filesystem::exists(box.host("c")));
  EXPECT_TRUE(std::filesystem::is_empty(box.host("c")));
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "C:\\");
}

// What stays keeps its directory and every listed directory above it, one warning each.
TEST_F(TreeDeleteTest, HiddenSubdirectoryIsNeverListedAndKeepsItsParents) {
  MakeWork();
  box.write("c/WORK/A/H/h.txt");
  ASSERT_EQ(DosSetFileMode("C:\\WORK\\A\\H", FILE_HIDDEN, 0), NO_ERROR);
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\WORK\\A\\A1", "C:\\WORK\\A", "C:\\WORK\\B", "C:\\WORK"}));
  Delete(hwnd);
  EXPECT_EQ(Warnings(), (Entries{"C:\\WORK\\A", "C:\\WORK"}));
  EXPECT_TRUE(box.exists("c/WORK/A/H/h.txt"));
  EXPECT_FALSE(box.exists("c/WORK/A/a.txt"));
  EXPECT_FALSE(box.exists("c/WORK/B"));
}

TEST_F(TreeDeleteTest, FileLeftOutByAnIncludeFlagKeepsItsDirectories) {
  MakeWork();
  treeDeleteSettings.readOnlyFiles = 0;
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  Delete(hwnd);
  EXPECT_EQ(Warnings(), (Entries{"C:\\WORK\\B", "C:\\WORK"}));
  EXPECT_TRUE(box.exists("c/WORK/B/ro.txt"));
  EXPECT_FALSE(box.exists("c/WORK/A"));
}

TEST_F(TreeDeleteTest, FileThatCannotBeDeletedWarnsByNameThenForEachDirectory) {
  MakeWork();
  box.write("c/WORK/A/A1/P/pinned.txt");
  Pinned pin(box.host("c/WORK/A/A1/P/pinned.txt"));
  if (!pin.ok()) GTEST_SKIP() << "no way to make a file undeletable here";
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  Delete(hwnd);
  EXPECT_EQ(Warnings(), (Entries{"pinned.txt", "C:\\WORK\\A\\A1\\P", "C:\\WORK\\A\\A1", "C:\\WORK\\A", "C:\\WORK"}));
  const Entries kinds = WarningKinds();
  ASSERT_FALSE(kinds.empty());
  EXPECT_EQ(kinds.front(), "Unable to delete file");
  EXPECT_FALSE(box.exists("c/WORK/A/A1/deep.txt"));
  EXPECT_FALSE(box.exists("c/WORK/B"));
  EXPECT_EQ(ListEntries(hwnd), Entries{});
}

// The walk cancelled while the dialog has not yet taken its second directory: the walker
// waits for that hand-shake, so Cancel comes before it takes B. On the way back up it still
// reports each directory it was in; B, never listed, keeps its parent.
TEST_F(TreeDeleteTest, CancelledWalkListsTheInterruptedDirectories) {
  MakeWork();
  HWND hwnd = OpenTool(IDM_DELETETREE);
  SetText(hwnd, IDC_DRIVEPATH, "C:\\WORK");
  Press(hwnd, IDC_OK);
  PumpUntil([&] { return !ListEntries(hwnd).empty(); });
  Press(hwnd, IDC_CANCEL);
  PumpUntil([] { return scanRunning == 0; });
  WaitScanThreadEnded();
  Pump();
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\WORK\\A\\A1", "C:\\WORK\\A", "C:\\WORK"}));
  EXPECT_TRUE(Enabled(hwnd, IDC_DELETE));

  Delete(hwnd);
  EXPECT_EQ(Warnings(), Entries{"C:\\WORK"});
  EXPECT_TRUE(box.exists("c/WORK/B/ro.txt"));
  EXPECT_FALSE(box.exists("c/WORK/A"));
  EXPECT_FALSE(box.exists("c/WORK/top.txt")) << "the files of a listed directory go";
}

// A directory swapped for a link between the listing and Delete: nothing outside the tree is
// reached; the link itself is an entry of its parent and goes with it.
TEST_F(TreeDeleteTest, DirectorySwappedForALinkReachesNothingOutside) {
  box.write("c/WORK/A/a.txt");
  box.write("c/other/keep.txt");
  SetCurrent("C:\\WORK");
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\WORK");
  ASSERT_EQ(ListEntries(hwnd), (Entries{"C:\\WORK\\A", "C:\\WORK"}));
  std::filesystem::remove_all(box.host("c/WORK/A"));
  std::filesystem::create_directory_symlink("../other", box.host("c/WORK/A"));
  Delete(hwnd);
  EXPECT_EQ(Warnings(), Entries{"C:\\WORK\\A"});
  EXPECT_TRUE(box.exists("c/other/keep.txt"));
}

// Out of memory: the event without text is no entry, and a file whose copy for the Deleting:
// field cannot be had is deleted all the same.
TEST_F(TreeDeleteTest, AllocationFailuresListNothingAndStillDelete) {
  box.write("c/WORK/A/a.txt");
  box.write("c/WORK/only.txt");
  SetCurrent("C:\\WORK");
  treeDeleteSettings.confirmDelete = 0;
  HWND hwnd = OpenTool(IDM_DELETETREE);
  scanAllocFailAfter = 0;  // the subdirectory list of WORK
  Scan(hwnd, "C:\\WORK");
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\WORK"});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       1");

  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP("C:\\WORK\\A"));
  scanAllocFailAfter = 1;  // A's file list holds a.txt; its copy for the field fails
  Press(hwnd, IDC_DELETE);
  Pump();
  EXPECT_TRUE(Warnings().empty());
  EXPECT_FALSE(box.exists("c/WORK"));
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
}

// A file system mounted below the tree is another drive's business: the walk does not list it,
// nothing in it is deleted, and its parent stays with one warning. The test runs again in a
// process of its own in a private mount namespace (a fork of this threaded process could not
// safely run the program), which it starts here and whose result it reports.
TEST_F(TreeDeleteTest, MountPointBelowTheTreeIsLeftAlone) {
  if (getenv("KESTO_TEST_MOUNT_NAMESPACE")) {
    box.write("c/WORK/A/a.txt");
    box.mkdir("c/WORK/M");
    ASSERT_EQ(mount("tmpfs", box.host("c/WORK/M").c_str(), "tmpfs", 0, nullptr), 0);
    box.write("c/WORK/M/in.txt");
    treeDeleteSettings.confirmDelete = 0;
    HWND hwnd = OpenTool(IDM_DELETETREE);
    Scan(hwnd, "C:\\WORK");
    EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\WORK\\A", "C:\\WORK"}));
    Press(hwnd, IDC_DELETE);
    PumpUntil([&] { return Warnings().size() == 1; });
    EXPECT_EQ(Warnings(), Entries{"C:\\WORK"});
    EXPECT_TRUE(box.exists("c/WORK/M/in.txt"));
    EXPECT_FALSE(box.exists("c/WORK/A"));
    umount(box.host("c/WORK/M").c_str());
    return;
  }
  const std::string filter =
      "--gtest_filter=" + std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) +
      "." + testing::UnitTest::GetInstance()->current_test_info()->name();
  char* argv[] = {const_cast<char*>("test_tools"), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<std::string> env = {"KESTO_TEST_MOUNT_NAMESPACE=1"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Nothing but system calls between fork and exec.
    if (unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
      execve("/proc/self/exe", argv, envp.data());
    }
    _exit(77);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the run in the mount namespace failed";
}

}  // namespace
