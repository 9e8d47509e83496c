// The directory lists and the settings copies, called directly on the test's thread.
#include <malloc.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "support/sandbox.h"
#include "tools/tooltable.h"

namespace {

// Sets continueScan in SetUp because the take functions hand out nothing while it is 0. No window
// or scan thread is created, so the builders are called with NULLHANDLE.
class ScanLists : public SandboxTest {
 protected:
  void SetUp() override {
    SetDefaultSettings();
    continueScan = 1;
  }
  // Empties the list: TakeFile moves the head on through the pointer and returns 0 at the end, so
  // the caller has no list left afterwards. The sizes are dropped.
  std::vector<std::string> TakeAllFiles(PENUMNODE* ppHead) {
    std::vector<std::string> names;
    CHAR szName[81];
    ULONGLONG ullSize;
    while (TakeFile(ppHead, szName, &ullSize)) names.push_back(szName);
    return names;
  }
};

TEST_F(ScanLists, SubdirectoriesLeaveOutDotNamesHiddenAndSystemOnes) {
  // B is made before A, so the expected A, B shows an order that does not come from creation.
  for (const char* dir : {"c/W/.git", "c/W/HID", "c/W/SYS", "c/W/B", "c/W/A"}) box.mkdir(dir);
  box.write("c/W/FILE");
  // The attribute is stored as text, here the three characters of the number without a terminating
  // null.
  setxattr(box.host("c/W/HID").c_str(), "user.DOSATTRIB", "0x2", 3, 0);
  setxattr(box.host("c/W/SYS").c_str(), "user.DOSATTRIB", "0x4", 3, 0);
  PENUMNODE pList;
  ASSERT_EQ(BuildSubdirList(NULLHANDLE, "C:\\W", &pList), 1);
  std::vector<std::string> children;
  CHAR szChild[82];
  while (TakeSubdir("C:\\W", &pList, szChild)) children.push_back(szChild);
  EXPECT_EQ(children, (std::vector<std::string>{"C:\\W\\A", "C:\\W\\B"}));

  box.mkdir("c/EMPTY");
  // An empty directory and a missing one look the same to the caller: 0 and a null head, which
  // also replaces whatever the pointer held before.
  EXPECT_EQ(BuildSubdirList(NULLHANDLE, "C:\\EMPTY", &pList), 0);
  EXPECT_EQ(pList, nullptr);
  EXPECT_EQ(BuildSubdirList(NULLHANDLE, "C:\\MISSING", &pList), 0);
  EXPECT_EQ(pList, nullptr);
}

TEST_F(ScanLists, FilesMatchTheSpecificationAndCarryTheirAllocatedSize) {
  box.write("c/W/.rc", "x");
  box.write("c/W/ONE.TXT", "x");
  box.write("c/W/EMPTY.TXT");
  box.mkdir("c/W/DIR.TXT");
  PENUMNODE pList;
  // The dot rule for subdirectories does not hold for files: .rc is expected here. DIR.TXT matches
  // the pattern but is a directory, so it must not appear.
  ASSERT_EQ(BuildFileList(NULLHANDLE, "C:\\W", &pList, "*.*", 0), 1);
  EXPECT_EQ(TakeAllFiles(&pList), (std::vector<std::string>{".rc", "EMPTY.TXT", "ONE.TXT"}));

  struct stat st;
  ASSERT_EQ(stat(box.host("c/W/ONE.TXT").c_str(), &st), 0);
  ASSERT_EQ(BuildFileList(NULLHANDLE, "C:\\W", &pList, "*.TXT", 1), 1);
  CHAR szName[81];
  // Starts at 1 so that the 0 expected for EMPTY.TXT can only come from TakeFile having written
  // it.
  ULONGLONG ullSize = 1;
  ASSERT_EQ(TakeFile(&pList, szName, &ullSize), 1);
  EXPECT_STREQ(szName, "EMPTY.TXT");
  EXPECT_EQ(ullSize, 0u);
  ASSERT_EQ(TakeFile(&pList, szName, &ullSize), 1);
  // st_blocks counts units of 512 bytes, so the one-byte file is reported by the space it takes:
  // with 8 blocks that is 4096, not 1.
  EXPECT_EQ(ullSize, (ULONGLONG)st.st_blocks * 512);
  EXPECT_GT(ullSize, 0u);
  EXPECT_EQ(TakeFile(&pList, szName, &ullSize), 0);
  // The call that finds the list at its end also resets the size, so no value of the last file
  // lingers.
  EXPECT_EQ(ullSize, 0u);

  EXPECT_EQ(BuildFileList(NULLHANDLE, "C:\\W", &pList, "*.DOC", 0), 0);
  EXPECT_EQ(pList, nullptr);
}

// A directory whose path leaves room for short names only: those whose full name fits 80
// characters are listed, the others counted, whatever the length of the search pattern.
TEST_F(ScanLists, DeepDirectoryListsTheNamesThatFit) {
  std::string rel = std::string(60, 'd') + "/" + std::string(14, 'e');  // "C:\" + 75 = 78
  std::string dir = "C:\\" + std::string(60, 'd') + "\\" + std::string(14, 'e');
  // With the backslash the directory takes 79 characters, which leaves one for the name: "a" makes
  // 80 and fits, "bb" makes 81 and does not.
  ASSERT_EQ(dir.size(), 78u);
  box.write("c/" + rel + "/a", "");
  box.write("c/" + rel + "/bb", "");
  box.write("c/" + rel + "/ccc", "");
  box.mkdir("c/" + rel + "/s");
  box.mkdir("c/" + rel + "/tt");
  // The counter is global and both builders below add to it, so it has to start from 0 here.
  namesPassedOver = 0;
  PENUMNODE pList;
  ASSERT_EQ(BuildFileList(NULLHANDLE, dir.c_str(), &pList, "*.*", 0), 1);
  EXPECT_EQ(TakeAllFiles(&pList), (std::vector<std::string>{"a"}));
  ASSERT_EQ(BuildSubdirList(NULLHANDLE, dir.c_str(), &pList), 1);
  CHAR szChild[82];
  ASSERT_EQ(TakeSubdir(dir.c_str(), &pList, szChild), 1);
  EXPECT_EQ(std::string(szChild), dir + "\\s");
  EXPECT_EQ(TakeSubdir(dir.c_str(), &pList, szChild), 0);
  // The files bb and ccc and the subdirectory tt; the count runs on from the file list to the
  // subdirectory list.
  EXPECT_EQ(namesPassedOver, 3);
}

TEST_F(ScanLists, TakesHandOutNothingOnceTheScanIsCancelled) {
  for (const char* name : {"c/W/A", "c/W/B", "c/W/C", "c/W/D1/X", "c/W/D2/X"}) box.write(name);
  PENUMNODE pFiles, pDirs;
  ASSERT_EQ(BuildFileList(NULLHANDLE, "C:\\W", &pFiles, "*", 0), 1);
  ASSERT_EQ(BuildSubdirList(NULLHANDLE, "C:\\W", &pDirs), 1);
  // Both lists are built first, while the flag is still 1, so that there are entries left to
  // refuse. Each take must then return 0 and also null the head, leaving the caller no list to go
  // on with.
  continueScan = 0;
  CHAR szBuffer[82];
  ULONGLONG ullSize;
  EXPECT_EQ(TakeFile(&pFiles, szBuffer, &ullSize), 0);
  EXPECT_EQ(pFiles, nullptr);
  EXPECT_EQ(TakeSubdir("C:\\W", &pDirs, szBuffer), 0);
  EXPECT_EQ(pDirs, nullptr);
}

// System, hidden and read-only each need their own flag, and a file with several of them needs all
// of those flags: hidden and read-only with only the hidden flag set is refused. The archived
// attribute needs none.
TEST_F(ScanLists, AttributeFilterNeedsAFlagForEachAttribute) {
  struct Case {
    USHORT system, hidden, readOnly, attr, taken;
  } cases[] = {
      {0, 0, 0, FILE_ARCHIVED, 1},  {0, 0, 0, FILE_NORMAL, 1},
      {0, 0, 0, FILE_READONLY, 0},  {0, 0, 1, FILE_READONLY, 1},
      {0, 0, 0, FILE_HIDDEN, 0},    {0, 1, 0, FILE_HIDDEN, 1},
      {0, 0, 0, FILE_SYSTEM, 0},    {1, 0, 0, FILE_SYSTEM, 1},
      {0, 1, 0, FILE_HIDDEN | FILE_READONLY, 0},
      {0, 1, 1, FILE_HIDDEN | FILE_READONLY, 1},
      {1, 1, 1, FILE_HIDDEN | FILE_SYSTEM | FILE_READONLY | FILE_ARCHIVED, 1},
  };
  for (const Case& c : cases) {
    activeSettings.systemFiles = c.system;
    activeSettings.hiddenFiles = c.hidden;
    activeSettings.readOnlyFiles = c.readOnly;
    EXPECT_EQ(AttrFilter(c.attr), c.taken)
        << "flags " << c.system << c.hidden << c.readOnly << " attr " << c.attr;
  }
}

// A freed block may serve the next allocation: only one at least as large as asked for, and
// never one that two callers hold at once.
TEST(ScanAllocation, ABlockFreedServesOnlyWhatFitsIt) {
  // The pairs cover a next request smaller than, equal to and larger than the freed block. After
  // 16 bytes are freed, for example, a request for 200 must not be served from that block.
  for (ULONG cbFirst : {16u, 81u, 24000u}) {
    for (ULONG cbNext : {8u, 81u, 200u, 24000u}) {
      PVOID pvFirst = ScanAlloc(NULLHANDLE, cbFirst);
      ASSERT_NE(pvFirst, nullptr);
      memset(pvFirst, 'a', cbFirst);
      ScanFree(pvFirst);
      PVOID pvNext = ScanAlloc(NULLHANDLE, cbNext);
      // Asked for while pvNext is still held, so a single freed block handed out twice would show
      // up as equal pointers.
      PVOID pvThird = ScanAlloc(NULLHANDLE, cbNext);
      ASSERT_NE(pvNext, nullptr);
      ASSERT_NE(pvThird, nullptr);
      EXPECT_NE(pvNext, pvThird);
      // malloc_usable_size takes only a pointer that malloc itself returned, so this check relies
      // on ScanAlloc handing out the very start of a heap block, with no header of its own before
      // it.
      EXPECT_GE(malloc_usable_size(pvNext), cbNext) << cbFirst << " then " << cbNext;
      memset(pvNext, 'b', cbNext);
      memset(pvThird, 'c', cbNext);
      ScanFree(pvNext);
      ScanFree(pvThird);
    }
  }
  ScanFree(nullptr);
}

// The walk allocates each text and the dialog frees it on its own thread, with nodes taken and
// freed in between: a block handed back is never handed out while another holder still has
// it, whatever the order of the two threads.
TEST(ScanAllocation, BlocksFreedOnTheDialogsThreadComeBackWhole) {
  constexpr int kTexts = 20000;
  // A mailbox for one text: the walk's side waits until it is empty before storing, and the
  // dialog's side takes and empties it in one exchange. Texts therefore arrive in order, and text
  // i must read as the number i.
  std::atomic<PSZ> slot{nullptr};
  std::atomic<int> damaged{0};
  std::thread dialog([&] {
    for (int i = 0; i < kTexts; ++i) {
      PSZ text;
      while (!(text = slot.exchange(nullptr))) std::this_thread::yield();
      if (atoi(text) != i) ++damaged;
      ScanFree(text);
    }
  });
  // Every node is filled with 'n' when allocated and checked when taken. Had its block been given
  // to a text meanwhile, it would begin with a digit instead.
  std::vector<PVOID> nodes;
  for (int i = 0; i < kTexts; ++i) {
    if (nodes.empty()) {
      for (int n = 0; n < 100; ++n) nodes.push_back(memset(ScanAlloc(NULLHANDLE, sizeof(ENUMNODE)), 'n', sizeof(ENUMNODE)));
    }
    if (*static_cast<const char*>(nodes.back()) != 'n') ++damaged;
    ScanFree(nodes.back());
    nodes.pop_back();
    auto text = (PSZ)ScanAlloc(NULLHANDLE, 81);
    ASSERT_NE(text, nullptr);
    snprintf(text, 81, "%d", i);
    while (slot.load() != nullptr) std::this_thread::yield();
    // From here the dialog thread owns the text and frees it; this thread must not touch it again.
    slot = text;
  }
  dialog.join();
  // With 20000 texts and batches of 100 nodes the vector is already empty here; the loop matters
  // once kTexts is no multiple of the batch.
  for (PVOID node : nodes) ScanFree(node);
  EXPECT_EQ(damaged, 0);
}

TEST(ScanSettings, EachToolStartsWithItsOwnCopy) {
  // The settings are global, so whatever earlier tests left in them is wiped before the defaults
  // are set.
  activeSettings = ToolSettings{};  // as at program start
  SetDefaultSettings();
  struct Case {
    const char* tool;
    const ToolSettings* copy;
    // The value expected in all three of systemFiles, hiddenFiles and readOnlyFiles; the other
    // defaults checked below are the same for every tool.
    USHORT includes;
  } cases[] = {
      {"text search", &textSearchSettings, 0}, {"file search", &fileSearchSettings, 0},
      {"file delete", &fileDeleteSettings, 0}, {"attributes", &fileAttrSettings, 1},
      {"statistics", &diskStatsSettings, 1},   {"tree delete", &treeDeleteSettings, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    EXPECT_EQ(c.copy->scope, 211);
    EXPECT_EQ(c.copy->caseSensitive, 1);
    EXPECT_EQ(c.copy->operation, 0);
    EXPECT_EQ(c.copy->confirmDelete, 1);
    EXPECT_STREQ(c.copy->fileSpec, "*.*");
    EXPECT_STREQ(c.copy->searchPattern, "");
    EXPECT_EQ(c.copy->systemFiles, c.includes);
    EXPECT_EQ(c.copy->hiddenFiles, c.includes);
    EXPECT_EQ(c.copy->readOnlyFiles, c.includes);
  }
  // Setting up the copies that include hidden files must not leave that flag set in the active
  // settings.
  EXPECT_EQ(activeSettings.hiddenFiles, 0);
}

}  // namespace
