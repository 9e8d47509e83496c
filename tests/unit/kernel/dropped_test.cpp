// A real file system that takes changes of a file's mode and extended attributes and drops
// them (droppingfs, on FUSE): every such change is a failure, and nothing reads as changed. No
// watch vouches for a FUSE directory either, so a pass reads its listings again at every search.
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>
#include <thread>

#include "platform/doscalls.h"
#include "support/sandbox.h"

// POSIX leaves the declaration of environ to the program; SetUp passes it to posix_spawn so the
// server inherits this process's environment.
extern char** environ;

namespace {

// The same file is reached by two paths. The tests prepare its state through back/ on the host's
// own file system, where changes hold, and make the Dos calls through C:, which is the FUSE mount
// over it. A skip in SetUp keeps the test body from running but not TearDown, so TearDown must
// cope with a server that never started or never mounted.
class DroppedWrites : public SandboxTest {
 protected:
  void SetUp() override {
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse on this machine";
    box.write("back/file.txt", "data");
    box.mkdir("mnt");
    mountpoint = box.host("mnt");
    // These are local copies because argv wants writable char pointers; they must outlive the
    // posix_spawn call below.
    std::string program = KESTO_DROPPINGFS;
    std::string back = box.host("back");
    // With -f the server stays in the foreground, so pid remains the process that serves the
    // mount. If it went to the background, the process waited for below would exit at once, and
    // TearDown would signal nothing. With -s it handles one request at a time.
    char* argv[] = {program.data(), back.data(), mountpoint.data(), const_cast<char*>("-f"),
                    const_cast<char*>("-s"), nullptr};
    // posix_spawn returns an error number and leaves pid unspecified on failure, so pid goes back
    // to -1, which the code below takes as no child.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) pid = -1;
    // Waits for the mount for at most 100 rounds of 50 ms, about 5 seconds, and stops early once
    // it is up or the server has exited.
    for (int i = 0; i < 100 && pid > 0 && !Mounted(); ++i) {
      // A server that has exited is reaped here. Setting pid to -1 then keeps TearDown from
      // signalling a number the system may have given to another process.
      if (waitpid(pid, nullptr, WNOHANG) == pid) pid = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!Mounted()) GTEST_SKIP() << "a FUSE file system cannot be mounted here";
    // The drive is mapped only once the mount is up; mapped earlier, C: would be the empty
    // directory underneath.
    box.map("C=mnt");
  }
  void TearDown() override {
    box.map("C=c;D=d");  // the drive lets go of the mount
    // Still above 0 when the server runs but never mounted in time, so a skipped test leaves no
    // process behind.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    // A mount that outlives its server is detached lazily, which works even while something still
    // holds it busy.
    if (Mounted()) umount2(mountpoint.c_str(), MNT_DETACH);
  }
  // Before the mount, statfs succeeds too but answers for the file system that holds the
  // directory, so the type has to be compared as well. With an empty mountpoint, as after an early
  // skip, statfs fails and the answer is false.
  bool Mounted() {
    struct statfs fs;
    return statfs(mountpoint.c_str(), &fs) == 0 && fs.f_type == FUSE_SUPER_MAGIC;
  }
  USHORT Query() {
    // Starts at a value no case expects, so an answer that was never filled in stands out.
    USHORT attr = 0xFFFF;
    EXPECT_EQ(DosQFileMode("C:\\file.txt", &attr, 0), NO_ERROR);
    return attr;
  }

  pid_t pid = -1;
  std::string mountpoint;
};

TEST_F(DroppedWrites, EveryChangeFailsAndNothingReadsChanged) {
  const std::string back = box.host("back/file.txt");
  // The length is given because the value holds NULs, at which a plain C string would end. The
  // attribute word is 0x26: archived 0x20, system 0x04 and hidden 0x02.
  const std::string samba("\0\0\x05\0\x05\0\0\0\x11\0\0\0\x26\0\0\0\xca\x29\xb4\xad\xde\x91\xdd\x01", 24);
  struct Case {
    const char* what;
    std::string stored;  // "" for none
    mode_t mode;
    USHORT attr;
  } cases[] = {
      {"read-only in the mode", "", 0644, FILE_READONLY | FILE_ARCHIVED},
      {"read-only cleared from the mode", "", 0444, FILE_ARCHIVED},
      {"hidden in a new value", "", 0644, FILE_HIDDEN | FILE_ARCHIVED},
      {"read-only in a text", "0x20", 0644, FILE_READONLY | FILE_ARCHIVED},
      {"archive cleared in Samba's blob", samba, 0644, FILE_HIDDEN | FILE_SYSTEM},
  };
  // State is set through back/, past the mount that would drop it. The old attribute is removed
  // first so no case inherits the one before; that call may fail when there is none, which does no
  // harm.
  for (const Case& c : cases) {
    removexattr(back.c_str(), "user.DOSATTRIB");
    if (!c.stored.empty()) setxattr(back.c_str(), "user.DOSATTRIB", c.stored.data(), c.stored.size(), 0);
    chmod(back.c_str(), c.mode);
    const USHORT before = Query();
    EXPECT_EQ(DosSetFileMode("C:\\file.txt", c.attr, 0), ERROR_WRITE_FAULT) << c.what;
    EXPECT_EQ(Query(), before) << c.what;
    // What needs no write still succeeds.
    EXPECT_EQ(DosSetFileMode("C:\\file.txt", before, 0), NO_ERROR) << c.what;
  }
}

// Names a search of the pattern returns, within one pass.
std::vector<std::string> Search(const char* spec, USHORT mask) {
  // Fetches one record per call. count is both the number asked for and the number returned, so a
  // successful call leaves it at 1 for the next round.
  std::vector<std::string> names;
  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF record;
  USHORT count = 1;
  for (USHORT rc = DosFindFirst2(spec, &hdir, mask, &record, sizeof record, &count, 1, 0); rc == NO_ERROR && count;
       rc = DosFindNext(hdir, &record, sizeof record, &count)) {
    names.push_back(record.achName);
  }
  DosFindClose(hdir);
  return names;
}

// The first search makes the pass read the root's listing; file.txt is no directory, so nothing is
// returned. The new file then appears behind the mount, and the second search of the same pass has
// to find it, which a listing kept from the first would not allow.
TEST_F(DroppedWrites, ListingsOfAnUnwatchedDriveAreReadAtEverySearch) {
  ASSERT_EQ(DosBeginPass(), NO_ERROR);
  EXPECT_EQ(Search("C:\\*.*", MUST_HAVE_DIRECTORY | FILE_DIRECTORY), std::vector<std::string>{});
  box.write("back/new.txt");
  EXPECT_EQ(Search("C:\\*.*", FILE_NORMAL), (std::vector<std::string>{"file.txt", "new.txt"}));
  ASSERT_EQ(DosEndPass(), NO_ERROR);
}

// Each entry is looked up once and read through what the lookup gave: its status and
// attribute word are the entry's own, for every kind of entry, in a pass and outside one.
TEST_F(DroppedWrites, AnUnwatchedDriveReadsEachEntrysOwnWord) {
  box.write("back/hidden.txt");
  box.write("back/readonly.txt", "12345");
  box.mkdir("back/sub");
  // A stored word replaces the default: 0x2 lacks the archived bit, so hidden.txt reads as hidden
  // alone, while files with no word read as archived. 0x14 is directory 0x10 plus system 0x04.
  const std::string hidden = "0x2", system = "0x14";
  ASSERT_EQ(setxattr(box.host("back/hidden.txt").c_str(), "user.DOSATTRIB", hidden.data(), hidden.size(), 0), 0);
  ASSERT_EQ(setxattr(box.host("back/sub").c_str(), "user.DOSATTRIB", system.data(), system.size(), 0), 0);
  ASSERT_EQ(chmod(box.host("back/readonly.txt").c_str(), 0444), 0);
  ASSERT_EQ(symlink("file.txt", box.host("back/link").c_str()), 0);
  const std::vector<std::pair<std::string, USHORT>> all = {
      {"file.txt", FILE_ARCHIVED},         {"hidden.txt", FILE_HIDDEN},
      {"link", FILE_ARCHIVED},             {"readonly.txt", FILE_READONLY | FILE_ARCHIVED},
      {"sub", FILE_DIRECTORY | FILE_SYSTEM},
  };
  for (bool inPass : {false, true}) {
    if (inPass) {
      ASSERT_EQ(DosBeginPass(), NO_ERROR);
    }
    std::vector<std::pair<std::string, USHORT>> found;
    HDIR hdir = HDIR_CREATE;
    FILEFINDBUF record;
    USHORT count = 1;
    // Read-only and archived are not in the mask, yet such files are listed: those bits do not
    // keep an entry out.
    const USHORT mask = FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY;
    for (USHORT rc = DosFindFirst2("C:\\*.*", &hdir, mask, &record, sizeof record, &count, 1, 0);
         rc == NO_ERROR && count; rc = DosFindNext(hdir, &record, sizeof record, &count)) {
      found.emplace_back(record.achName, record.attrFile);
      // Its 5 bytes differ from the 4 of file.txt, so a status taken from the wrong entry would
      // show.
      if (std::string(record.achName) == "readonly.txt") {
        EXPECT_EQ(record.cbFile, 5u);
      }
    }
    DosFindClose(hdir);
    EXPECT_EQ(found, all) << (inPass ? "in a pass" : "alone");
    EXPECT_EQ(Search("C:\\*.*", FILE_NORMAL), (std::vector<std::string>{"file.txt", "link", "readonly.txt"}));
    if (inPass) {
      ASSERT_EQ(DosEndPass(), NO_ERROR);
    }
  }
}

}  // namespace
