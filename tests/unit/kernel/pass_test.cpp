#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kernel_helpers.h"
#include "platform/kernel/drivemap.h"
#include "platform/kernel/faults.h"
#include "platform/kernel/path.h"
#include "support/prepared.h"
#include "support/sandbox.h"

namespace {

int OpenDescriptors() {
  int n = 0;
  DIR* d = opendir("/proc/self/fd");
  while (readdir(d)) ++n;
  closedir(d);
  return n;
}

// Every case runs with openat2 and with the component walk that stands in for it.
class Pass : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    kernel::UseOpenat2(GetParam());
    box.write("c/a/b/f.txt", "inside");
    box.write("c/a/b/g.txt", "inside");
    box.write("outside/victim.txt", "keep");
  }
  void TearDown() override {
    kernel::ClearFaults();
    DosEndPass();
    kernel::UseOpenat2(true);
  }
  // Holds C:\a and C:\a\b, as a walk that has listed C:\a\b does.
  void HoldB() {
    DosBeginPass();
    ASSERT_EQ(Names(Search("C:\\a\\b\\*.*", FILE_DIRECTORY)), (std::vector<std::string>{".", "..", "f.txt", "g.txt"}));
  }
  void Move(const std::string& from, const std::string& to) {
    ASSERT_EQ(std::rename(box.host(from).c_str(), box.host(to).c_str()), 0);
  }
  Sandbox box;
};

TEST_P(Pass, EndsWithNothingLeftOpen) {
  int before = OpenDescriptors();
  HoldB();
  EXPECT_EQ(DosDelete("C:\\a\\b\\f.txt", 0), NO_ERROR);
  EXPECT_GT(OpenDescriptors(), before);
  DosEndPass();
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_P(Pass, SearchesOfOneDirectoryAgreeWithASearchOutsideAPass) {
  box.mkdir("c/a/b/sub");
  std::vector<Listed> dirs = Search("C:\\a\\b\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY);
  std::vector<Listed> files = Search("C:\\a\\b\\*.TXT", 0);
  DosBeginPass();
  EXPECT_EQ(Search("C:\\a\\b\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY), dirs);
  EXPECT_EQ(Search("C:\\a\\b\\*.TXT", 0), files);
  EXPECT_EQ(Search("C:\\a\\b\\sub\\*.*", FILE_DIRECTORY).size(), 2u);
  // What this thread deletes is gone from the next search.
  EXPECT_EQ(DosDelete("C:\\a\\b\\f.txt", 0), NO_ERROR);
  EXPECT_EQ(Names(Search("C:\\a\\b\\*.TXT", 0)), std::vector<std::string>{"g.txt"});
}

// Everything below a directory, as a walk lists it: each directory's subdirectories first,
// then its files.
void WalkBelow(const std::string& dir, std::vector<Listed>* out) {
  for (const auto& sub : Search(dir + "\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY)) {
    if (sub.name[0] != '.') WalkBelow(dir + "\\" + sub.name, out);
  }
  for (const auto& file : Search(dir + "\\*.T?T", FILE_HIDDEN)) out->push_back({dir + "\\" + file.name, file.attr});
}

// The threads that read ahead change nothing in what a walk finds, nor its order.
TEST_P(Pass, WalkFindsTheSameInAPass) {
  for (int d = 0; d < 6; ++d) {
    for (int s = 0; s < 5; ++s) {
      std::string dir = "c/w/d" + std::to_string(d) + "/s" + std::to_string(s);
      for (int f = 0; f < 4; ++f) box.write(dir + "/f" + std::to_string(f) + (f % 2 ? ".txt" : ".dat"), "x");
      box.write(dir + "/h.txt", "");
      setxattr(box.host(dir + "/h.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
    }
  }
  std::vector<Listed> outside, inside;
  WalkBelow("C:\\w", &outside);
  DosBeginPass();
  WalkBelow("C:\\w", &inside);
  DosEndPass();
  EXPECT_EQ(outside.size(), 6u * 5u * 3u);
  EXPECT_EQ(inside, outside);
}

// Moved by this thread or by another process, between two calls of the pass.
// A pass that takes sibling directories one by one, as Tree Delete does, finds in each what a
// search outside a pass finds, while the threads read the next ones ahead; emptied and
// removed in turn, they all go.
TEST_P(Pass, SiblingsTakenInTurnFindTheSame) {
  std::vector<std::string> dirs;
  for (int d = 0; d < 8; ++d) {
    dirs.push_back("C:\\w\\s" + std::to_string(d));
    for (int f = 0; f < 5; ++f) box.write("c/w/s" + std::to_string(d) + "/f" + std::to_string(f) + ".txt", "x");
    box.write("c/w/s" + std::to_string(d) + "/h.txt", "");
    setxattr(box.host("c/w/s" + std::to_string(d) + "/h.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
  }
  std::vector<std::vector<Listed>> outside;
  for (const auto& dir : dirs) outside.push_back(Search(dir + "\\*.*", FILE_HIDDEN | FILE_SYSTEM));
  DosBeginPass();
  for (size_t i = 0; i < dirs.size(); ++i) {
    SCOPED_TRACE(dirs[i]);
    std::vector<Listed> inside = Search(dirs[i] + "\\*.*", FILE_HIDDEN | FILE_SYSTEM);
    EXPECT_EQ(inside, outside[i]);
    for (const auto& file : inside) EXPECT_EQ(DosDeleteAny((dirs[i] + "\\" + file.name).c_str(), 0), NO_ERROR);
    EXPECT_EQ(DosRmDir(dirs[i].c_str(), 0), NO_ERROR);
  }
  DosEndPass();
  EXPECT_EQ(Names(Search("C:\\w\\*.*", FILE_DIRECTORY | FILE_HIDDEN | FILE_SYSTEM)), (std::vector<std::string>{".", ".."}));
}

TEST_P(Pass, HeldDirectoryMovedOutOfTheDriveIsNotReached) {
  for (auto [moved, byOther] : {std::pair{"c/a", false}, {"c/a/b", false}, {"c", false}, {"c/a", true},
                                {"c/a/b", true}, {"c", true}}) {
    SCOPED_TRACE(std::string(moved) + (byOther ? " by another process" : ""));
    box.write("c/a/b/f.txt", "inside");
    box.write("c/a/b/g.txt", "inside");
    HoldB();
    box.mkdir("outside/gone");
    if (byOther) {
      ASSERT_EQ(std::system(("mv " + box.host(moved) + " " + box.host("outside/gone/x")).c_str()), 0);
    } else {
      Move(moved, "outside/gone/x");
    }
    EXPECT_NE(DosDelete("C:\\a\\b\\f.txt", 0), NO_ERROR);
    EXPECT_NE(DosDeleteAny("C:\\a\\b\\f.txt", 0), NO_ERROR);
    EXPECT_NE(DosSetFileMode("C:\\a\\b\\g.txt", FILE_HIDDEN, 0), NO_ERROR);
    HFILE hf;
    USHORT action;
    EXPECT_NE(DosOpen("C:\\a\\b\\g.txt", &hf, &action, 0, 0, FILE_OPEN, OPEN_ACCESS_READONLY, 0), NO_ERROR);
    EXPECT_TRUE(Search("C:\\a\\b\\*.*", FILE_DIRECTORY).empty());
    DosEndPass();
    const std::string from(moved);
    std::string left = from == "c" ? "outside/gone/x/a/b/" : from == "c/a" ? "outside/gone/x/b/" : "outside/gone/x/";
    EXPECT_TRUE(box.exists(left + "f.txt"));
    EXPECT_FALSE(getxattr(box.host(left + "g.txt").c_str(), "user.DOSATTRIB", nullptr, 0) > 0);
    std::filesystem::remove_all(box.host("outside/gone"));
  }
}

// What the read-ahead threads prepared for a directory that was then replaced by another of the
// same name is not what the walk finds there.
TEST_P(Pass, ReadAheadOfADirectoryReplacedIsNotTaken) {
  ReadAheadThreads threads(2);
  PreparedDirs prepared;
  box.write("c/w/d/old.txt");
  box.mkdir("c/w/e");
  DosBeginPass();
  // Both kinds of search known, the threads prepare all a walk needs at once.
  ASSERT_EQ(Search("C:\\w\\*.*", 0).size(), 0u);
  ASSERT_EQ(Names(Search("C:\\w\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY)),
            (std::vector<std::string>{".", "..", "d", "e"}));
  ASSERT_TRUE(prepared.WaitFor("d"));
  Move("c/w/d", "c/w/was");
  box.write("c/w/d/new.txt");
  EXPECT_EQ(Names(Search("C:\\w\\d\\*.*", 0)), std::vector<std::string>{"new.txt"});
}

// A directory read ahead and then held keeps the watch it had from the read-ahead: a move or a
// change of its entries after that is still seen, whether before or after the walk took it.
TEST_P(Pass, HeldDirectoryWatchedSinceItsReadAheadSeesChanges) {
  ReadAheadThreads threads(2);
  for (bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "moved after the walk listed it" : "moved before the walk listed it");
    box.write("c/w/d/f.txt", "inside");
    box.mkdir("c/w/e");
    box.mkdir("outside/gone");
    PreparedDirs prepared;
    DosBeginPass();
    ASSERT_EQ(Search("C:\\w\\*.*", 0).size(), 0u);
    ASSERT_EQ(Names(Search("C:\\w\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY)),
              (std::vector<std::string>{".", "..", "d", "e"}));
    ASSERT_TRUE(prepared.WaitFor("d"));
    if (taken) {
      ASSERT_EQ(Names(Search("C:\\w\\d\\*.*", 0)), std::vector<std::string>{"f.txt"});
      box.write("c/w/d/g.txt", "new");
      EXPECT_EQ(Names(Search("C:\\w\\d\\*.*", 0)), (std::vector<std::string>{"f.txt", "g.txt"}));
    }
    Move("c/w/d", "outside/gone/d");
    box.write("c/w/d/other.txt", "other");
    EXPECT_EQ(Names(Search("C:\\w\\d\\*.*", 0)), std::vector<std::string>{"other.txt"});
    EXPECT_EQ(DosDelete("C:\\w\\d\\f.txt", 0), ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(box.exists("outside/gone/d/f.txt"));
    DosEndPass();
    std::filesystem::remove_all(box.host("outside/gone"));
    std::filesystem::remove_all(box.host("c/w"));
  }
}

// A directory moved away between the read-ahead's open and its watch is watched where it went,
// and its watch sees nothing: the walk holds what the name leads to at its turn.
TEST_P(Pass, ReadAheadOfADirectoryMovedBeforeItsWatchIsNotHeld) {
  ReadAheadThreads threads(1);
  PreparedDirs prepared;
  box.write("c/w/d/f.txt", "inside");
  box.mkdir("outside/gone");
  DosBeginPass();
  ASSERT_EQ(Search("C:\\w\\*.*", 0).size(), 0u);
  // The next watch is the read-ahead's of d.
  kernel::InjectFault({kernel::FaultSite::kWatch, 1, 0, 1, [this] {
                         Move("c/w/d", "outside/gone/d");
                         box.write("c/w/d/other.txt", "other");
                       }});
  ASSERT_EQ(Names(Search("C:\\w\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY)),
            (std::vector<std::string>{".", "..", "d"}));
  ASSERT_TRUE(prepared.WaitFor("d"));
  kernel::ClearFaults();
  EXPECT_EQ(Names(Search("C:\\w\\d\\*.*", 0)), std::vector<std::string>{"other.txt"});
  EXPECT_EQ(DosDelete("C:\\w\\d\\f.txt", 0), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(box.exists("outside/gone/d/f.txt"));
}

TEST_P(Pass, HeldDirectoryReplacedIsResolvedAgain) {
  HoldB();
  Move("c/a/b", "c/a/old");
  box.write("c/a/b/f.txt", "new");
  EXPECT_EQ(DosDelete("C:\\a\\b\\f.txt", 0), NO_ERROR);
  EXPECT_FALSE(box.exists("c/a/b/f.txt"));
  EXPECT_TRUE(box.exists("c/a/old/f.txt"));
  EXPECT_EQ(Names(Search("C:\\a\\b\\*.*", 0)), std::vector<std::string>{});

  // Replaced by a link that leads out of the drive.
  Move("c/a/b", "c/a/older");
  ASSERT_EQ(symlink(box.host("outside").c_str(), box.host("c/a/b").c_str()), 0);
  EXPECT_NE(DosDelete("C:\\a\\b\\victim.txt", 0), NO_ERROR);
  EXPECT_NE(DosDeleteAny("C:\\a\\b\\victim.txt", 0), NO_ERROR);
  EXPECT_TRUE(box.exists("outside/victim.txt"));
}

// A file system mounted over a held directory is never entered: the calls keep to the
// directory the pass resolved, or fail.
TEST_P(Pass, HeldDirectoryMountedOverLeavesTheMountAlone) {
  box.mkdir("scratch");
  int failed = InMountNamespace("tmpfs", box.host("scratch"), [this] {
    std::string error;
    if (!kernel::SetDriveMap("C=" + box.host("c"), &error)) return 10;
    DosBeginPass();
    if (Search("C:\\a\\b\\*.*", 0).size() != 2) return 11;
    if (mount("tmpfs", box.host("c/a/b").c_str(), "tmpfs", 0, nullptr) != 0) return 77;
    box.write("c/a/b/f.txt", "mounted");
    box.write("c/a/b/only.txt", "mounted");
    DosDelete("C:\\a\\b\\f.txt", 0);
    DosDeleteAny("C:\\a\\b\\f.txt", 0);
    DosDelete("C:\\a\\b\\only.txt", 0);
    DosSetFileMode("C:\\a\\b\\only.txt", FILE_HIDDEN, 0);
    if (!box.exists("c/a/b/f.txt") || !box.exists("c/a/b/only.txt")) return 1;
    if (getxattr(box.host("c/a/b/only.txt").c_str(), "user.DOSATTRIB", nullptr, 0) > 0) return 2;
    for (const auto& name : Names(Search("C:\\a\\b\\*.*", 0))) {
      if (name == "only.txt") return 3;
    }
    DosEndPass();
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_EQ(failed, 0) << "the check that failed";
}

// A bind mount of the same file system, and a tmpfs, below the drive: neither listed nor
// reached, in a pass or not.
TEST_P(Pass, BindMountAndOtherFileSystemBelowTheDriveAreLeftAlone) {
  box.write("outside/src/b.txt", "source");
  box.mkdir("c/bind");
  box.mkdir("c/tmp");
  int failed = InMountNamespace("tmpfs", box.host("c/tmp"), [this] {
    if (mount(box.host("outside/src").c_str(), box.host("c/bind").c_str(), nullptr, MS_BIND, nullptr) != 0) {
      return 77;
    }
    box.write("c/tmp/t.txt", "tmpfs");
    std::string error;
    if (!kernel::SetDriveMap("C=" + box.host("c"), &error)) return 10;
    for (bool inPass : {false, true}) {
      if (inPass) DosBeginPass();
      for (const char* dir : {"bind", "tmp"}) {
        for (const auto& name : Names(Search("C:\\*.*", FILE_DIRECTORY | MUST_HAVE_DIRECTORY))) {
          if (name == dir) return 1;
        }
        std::string file = std::string("C:\\") + dir + (dir[0] == 'b' ? "\\b.txt" : "\\t.txt");
        if (DosDelete(file.c_str(), 0) == NO_ERROR || DosDeleteAny(file.c_str(), 0) == NO_ERROR) return 2;
        USHORT attr;
        if (DosQFileMode(file.c_str(), &attr, 0) == NO_ERROR) return 3;
        if (!Search(std::string("C:\\") + dir + "\\*.*", 0).empty()) return 4;
        if (DosChDir((std::string("C:\\") + dir).c_str(), 0) == NO_ERROR) return 5;
      }
      if (inPass) DosEndPass();
    }
    if (!box.exists("outside/src/b.txt") || !box.exists("c/tmp/t.txt")) return 6;
    return 0;
  });
  if (failed == 77) GTEST_SKIP() << "no permission to mount here";
  EXPECT_EQ(failed, 0) << "the check that failed";
}

// A file the pass has listed as regular and that is then replaced is opened only when it is
// still a regular file of the drive: a FIFO, a link out of the drive or a directory is refused.
TEST_P(Pass, ListedFileReplacedBeforeItsOpenIsRefused) {
  box.write("c/a/b/h.txt", "x");
  box.write("c/a/b/i.txt", "x");
  DosBeginPass();
  ASSERT_EQ(Search("C:\\a\\b\\*.*", 0).size(), 4u);
  ASSERT_EQ(unlink(box.host("c/a/b/f.txt").c_str()), 0);
  ASSERT_EQ(mkfifo(box.host("c/a/b/f.txt").c_str(), 0600), 0);
  ASSERT_EQ(unlink(box.host("c/a/b/g.txt").c_str()), 0);
  ASSERT_EQ(symlink(box.host("outside/victim.txt").c_str(), box.host("c/a/b/g.txt").c_str()), 0);
  ASSERT_EQ(unlink(box.host("c/a/b/h.txt").c_str()), 0);
  box.mkdir("c/a/b/h.txt");
  box.write("c/a/b/i.txt", "new");
  HFILE hf;
  USHORT action;
  for (const char* refused : {"C:\\a\\b\\f.txt", "C:\\a\\b\\g.txt", "C:\\a\\b\\h.txt"}) {
    EXPECT_NE(DosOpen(refused, &hf, &action, 0, 0, FILE_OPEN, OPEN_ACCESS_READONLY, 0), NO_ERROR) << refused;
  }
  ASSERT_EQ(DosOpen("C:\\a\\b\\i.txt", &hf, &action, 0, 0, FILE_OPEN, OPEN_ACCESS_READONLY, 0), NO_ERROR);
  char text[8] = {};
  USHORT got = 0;
  EXPECT_EQ(DosRead(hf, text, sizeof text, &got), NO_ERROR);
  EXPECT_EQ(std::string(text, got), "new");
  DosClose(hf);
}

INSTANTIATE_TEST_SUITE_P(Resolution, Pass, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "openat2" : "componentWalk"; });

}  // namespace
