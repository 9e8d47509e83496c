// The File Search walk through the scan thread and the message core, on real trees.
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstring>
#include <string>
#include <vector>

#include "scan/enumerate.h"
#include "scan/settings.h"
#include "unit/scan/scan_fixture.h"

namespace {

using Events = std::vector<std::string>;

// Paths handed to box are relative to its root and use forward slashes, while the events name the
// same files as drive paths: c/WORK/A.TXT comes back as C:\WORK\A.TXT.
class EngineWalk : public ScanFixture {
 protected:
  // C:\WORK holds A.TXT and the subdirectories SUB1 (holding B.TXT) and SUB2 (empty).
  void MakeExampleTree() {
    box.write("c/WORK/A.TXT");
    box.write("c/WORK/SUB1/B.TXT");
    box.mkdir("c/WORK/SUB2");
  }
  // The value is stored as text without its terminating null, hence strlen. A failed assertion
  // here leaves just this helper and the test runs on, so a file system without user extended
  // attributes shows up as this failure followed by wrong events.
  void SetDosAttr(const std::string& relative, const char* value) {
    ASSERT_EQ(setxattr(box.host(relative).c_str(), "user.DOSATTRIB", value, strlen(value), 0), 0);
  }
};

TEST_F(EngineWalk, DepthFirstEachDirectoryAfterItsSubdirectories) {
  MakeExampleTree();
  box.write("c/WORK/C.DOC");
  SetCurrent("C:\\WORK");
  StartSearch(211, "*.TXT");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SEARCHING C:\\WORK\\SUB1", "FOUND C:\\WORK\\SUB1\\B.TXT",
                            "SEARCHING C:\\WORK\\SUB2", "SEARCHING C:\\WORK",
                            "FOUND C:\\WORK\\A.TXT", "DONE"}));
}

// The leading dot bars a directory but not a file: .cache is skipped with its IN.TXT, while
// .profile is found. HID and SYS are barred by their attribute bits, 0x2 for hidden and 0x4 for
// system.
TEST_F(EngineWalk, DotAndHiddenDirectoriesAreNotEntered) {
  box.write("c/WORK/.cache/IN.TXT");
  box.write("c/WORK/HID/IN.TXT");
  box.write("c/WORK/SYS/IN.TXT");
  box.write("c/WORK/.profile");
  SetDosAttr("c/WORK/HID", "0x2");
  SetDosAttr("c/WORK/SYS", "0x4");
  SetCurrent("C:\\WORK");
  StartSearch(211, "*.*");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SEARCHING C:\\WORK", "FOUND C:\\WORK\\.profile", "DONE"}));
}

struct ScopeCase {
  SHORT scope;
  const char* current;
  Events expected;
};

// 210 takes the current directory alone, 211 adds its subdirectories, 212 takes the current drive
// from its root, 213 takes the disks from C: on, and 214 and 215 take A: and B: whatever the
// current directory is.
TEST_F(EngineWalk, EachScopeWalksItsDrivesFromItsStartDirectory) {
  for (const char* dir : {"a", "b", "f"}) box.mkdir(dir);
  box.write("a/A.TXT");
  box.write("b/B.TXT");
  box.write("c/R.TXT");
  box.write("c/WORK/W.TXT");
  box.write("c/WORK/SUB/S.TXT");
  box.write("d/D.TXT");
  box.write("f/F.TXT");
  // E: does not answer; A: and B: answer but All Disks never takes them.
  box.map("A=a;B=b;C=c;D=d;F=f");
  // What a walk of C:\WORK with its subdirectories reports. Scope 212 reports the same and then
  // the root, because the root comes after everything below it.
  const Events work = {"SEARCHING C:\\WORK\\SUB", "FOUND C:\\WORK\\SUB\\S.TXT",
                       "SEARCHING C:\\WORK", "FOUND C:\\WORK\\W.TXT"};
  auto join = [](Events a, const Events& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Events drive = join(work, {"SEARCHING C:", "FOUND C:\\R.TXT"});
  // In the 213 case the drives come in letter order, and E: leaves no event at all between D: and
  // F:. A root is written as the bare drive, C: without a backslash, when it is searched, but its
  // files are C:\R.TXT.
  const ScopeCase cases[] = {
      {210, "C:\\WORK", {"SEARCHING C:\\WORK", "FOUND C:\\WORK\\W.TXT", "DONE"}},
      {210, "C:", {"SEARCHING C:", "FOUND C:\\R.TXT", "DONE"}},
      {211, "C:\\WORK", join(work, {"DONE"})},
      {211, "C:\\WORK\\SUB", {"SEARCHING C:\\WORK\\SUB", "FOUND C:\\WORK\\SUB\\S.TXT", "DONE"}},
      {212, "C:\\WORK", join(drive, {"DONE"})},
      {212, "D:", {"SEARCHING D:", "FOUND D:\\D.TXT", "DONE"}},
      {213, "C:\\WORK", join(drive, {"SEARCHING D:", "FOUND D:\\D.TXT", "SEARCHING F:",
                                     "FOUND F:\\F.TXT", "DONE"})},
      {214, "C:\\WORK", {"SEARCHING A:", "FOUND A:\\A.TXT", "DONE"}},
      {215, "C:\\WORK", {"SEARCHING B:", "FOUND B:\\B.TXT", "DONE"}},
  };
  for (const ScopeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.scope) + " from " + c.current);
    // The fixture's list goes on growing from one search to the next, so it is emptied before each
    // case.
    events.clear();
    SetCurrent(c.current);
    StartSearch(c.scope, "*.TXT");
    DispatchToDone();
    EXPECT_EQ(events, c.expected);
  }
}

// A: does answer here, which shows that All Disks passes over it even when it is the sole drive.
// DONE still arrives after a walk of nothing.
TEST_F(EngineWalk, AllDisksWithNoDriveAnsweringWalksNothing) {
  box.mkdir("a");
  box.map("A=a");
  StartSearch(213, "*.*");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"DONE"}));
}

// A.TXT would match *.* in the current directory, so the lack of a FOUND comes from operation 999
// and not from an empty tree.
TEST_F(EngineWalk, UnknownOperationWalksNothing) {
  box.write("c/A.TXT");
  SetCurrent("C:");
  StartSearch(211, "*.*", 999);
  DispatchToDone();
  EXPECT_EQ(events, (Events{"DONE"}));
}

struct FilterCase {
  USHORT system, hidden, readOnly;
  Events found;
};

// Hidden and system are read from the DOSATTRIB attribute, read-only from the host's permission
// bits. A file with two attributes needs both flags: HIDRO is missing with hidden alone and
// appears with hidden and read-only together.
TEST_F(EngineWalk, IncludeFlagsTakeAFileOnlyWhenEveryAttributeOfItIsIncluded) {
  for (const char* name : {"HID", "HIDRO", "PLAIN", "RO", "SYS"}) box.write(std::string("c/") + name);
  SetDosAttr("c/HID", "0x2");
  // This has to come before the chmod below, since a user extended attribute can be set by an
  // ordinary user only while the file is writable.
  SetDosAttr("c/HIDRO", "0x2");
  SetDosAttr("c/SYS", "0x4");
  // 0x20 is none of the bits the three flags govern, so PLAIN is expected in all the cases, even
  // with the flags at zero.
  SetDosAttr("c/PLAIN", "0x20");
  chmod(box.host("c/RO").c_str(), 0444);
  chmod(box.host("c/HIDRO").c_str(), 0444);
  const FilterCase cases[] = {
      {0, 0, 0, {"C:\\PLAIN"}},
      {0, 0, 1, {"C:\\PLAIN", "C:\\RO"}},
      {0, 1, 0, {"C:\\HID", "C:\\PLAIN"}},
      {1, 0, 0, {"C:\\PLAIN", "C:\\SYS"}},
      {0, 1, 1, {"C:\\HID", "C:\\HIDRO", "C:\\PLAIN", "C:\\RO"}},
      {1, 1, 1, {"C:\\HID", "C:\\HIDRO", "C:\\PLAIN", "C:\\RO", "C:\\SYS"}},
  };
  SetCurrent("C:");
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "system " << c.system << " hidden " << c.hidden
                                    << " read-only " << c.readOnly);
    events.clear();
    activeSettings.systemFiles = c.system;
    activeSettings.hiddenFiles = c.hidden;
    activeSettings.readOnlyFiles = c.readOnly;
    StartSearch(210, "*.*");
    DispatchToDone();
    Events found;
    // Keeps the paths alone: "FOUND " is 6 characters, so substr(6) starts at the drive letter.
    // SEARCHING and DONE are dropped.
    for (const std::string& e : events)
      if (e.rfind("FOUND ", 0) == 0) found.push_back(e.substr(6));
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(EngineWalk, NamesLongerThan80ArePassedOverAndCounted) {
  // "C:\WORK\" is 8 characters.
  const std::string fits(72, 'f'), tooLong(73, 'l'), veryLong(200, 'v');
  box.write("c/WORK/" + fits);
  box.write("c/WORK/" + tooLong);
  box.write("c/WORK/" + veryLong);
  // The directory's own path is 81 characters, so it is not entered. It counts once, and the file
  // IN inside it adds nothing.
  box.write("c/WORK/" + std::string(73, 'd') + "/IN");
  // A directory path of 78 characters: its search patterns are longer, its entry of one
  // character fits.
  const std::string deep = std::string(70, 'p');
  box.write("c/WORK/" + deep + "/X");
  SetCurrent("C:\\WORK");
  StartSearch(211, "*.*");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SEARCHING C:\\WORK\\" + deep, "FOUND C:\\WORK\\" + deep + "\\X",
                            "SEARCHING C:\\WORK", "FOUND C:\\WORK\\" + fits, "DONE"}));
  // The two long files and the long subdirectory.
  EXPECT_EQ(namesPassedOver, 3);

  // The tree is unchanged, so a count carried over from the first scan would read 6.
  events.clear();
  StartSearch(211, "*.*");
  DispatchToDone();
  EXPECT_EQ(namesPassedOver, 3) << "each scan counts afresh";
}

TEST_F(EngineWalk, StartDirectoryLongerThan80WalksNothing) {
  const std::string dir = "C:\\" + std::string(78, 's');
  box.mkdir("c/" + std::string(78, 's'));
  SetCurrent(dir);
  StartSearch(211, "*.*");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"DONE"}));
  EXPECT_EQ(namesPassedOver, 1);
}

struct AllocCase {
  const char* what;
  // The number of allocations that succeed before one fails: with 1, the node for SUB1 is made and
  // the one for SUB2 fails.
  int failAfter;
  Events expected;
};

// One failed allocation costs the list or text being built, and the walk goes on. Failing at SUB2
// drops the whole subdirectory list, so SUB1 is not searched either, but A.TXT is still found.
// Failing at the node of B.TXT or at its Found text loses that file alone, which is why the last
// two cases expect the same events.
TEST_F(EngineWalk, OutOfMemoryArrivesAsSearchingWithoutText) {
  MakeExampleTree();
  SetCurrent("C:\\WORK");
  // Allocations in walk order: nodes SUB1 and SUB2, then in SUB1 its Searching text, the node
  // B.TXT and its Found text.
  const AllocCase cases[] = {
      {"subdirectory list", 1,
       {"SEARCHING", "SEARCHING C:\\WORK", "FOUND C:\\WORK\\A.TXT", "DONE"}},
      {"file list", 3,
       {"SEARCHING C:\\WORK\\SUB1", "SEARCHING", "SEARCHING C:\\WORK\\SUB2", "SEARCHING C:\\WORK",
        "FOUND C:\\WORK\\A.TXT", "DONE"}},
      {"event text", 4,
       {"SEARCHING C:\\WORK\\SUB1", "SEARCHING", "SEARCHING C:\\WORK\\SUB2", "SEARCHING C:\\WORK",
        "FOUND C:\\WORK\\A.TXT", "DONE"}},
  };
  for (const AllocCase& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    scanAllocFailAfter = c.failAfter;
    StartSearch(211, "*.TXT");
    DispatchToDone();
    EXPECT_EQ(events, c.expected);
  }
}

}  // namespace
