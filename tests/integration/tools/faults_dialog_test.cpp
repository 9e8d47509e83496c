// Host calls that fail in the middle of a pass, through the kernel's fault seam: each tool
// reports what failed its own way (or not at all, where its behaviour is to go on), finishes
// the rest of the pass and touches nothing else.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "integration/tools/filedelete_fixture.h"
#include "platform/kernel/faults.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"
#include "tools/fileattr.h"
#include "tools/tooltable.h"

namespace {

using Entries = std::vector<std::string>;
using kernel::FaultSite;
namespace fs = std::filesystem;

class FaultTest : public DestructiveToolTest {
 protected:
  void TearDown() override {
    kernel::ClearFaults();
    DestructiveToolTest::TearDown();
  }
  // a.txt, b.txt and c.txt in a new directory below C:; returns its sandbox path. Each case
  // has a directory of its own, so that a warning never looks like the one before it.
  std::string MakeFiles(const std::string& dir) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) box.write("c/" + dir + "/" + name, "a needle\n");
    return "c/" + dir + "/";
  }
  // The case's own names: "W" becomes the case's directory.
  std::string Own(std::string text) {
    for (size_t at = text.find('W'); at != std::string::npos; at = text.find('W', at + 1)) {
      text.replace(at, 1, work);
      at += work.size() - 1;
    }
    return text;
  }
  Entries Own(const Entries& texts) {
    Entries out;
    for (const auto& t : texts) out.push_back(Own(t));
    return out;
  }
  // The next case's directory.
  void NextCase() {
    work = "W" + std::to_string(++cases);
    ClearWarnings();
  }
  // Listed, then the tool's own command with the faults armed just before it.
  void RunTool(USHORT tool, const std::vector<kernel::Fault>& faults) {
    fileDeleteSettings.confirmDelete = treeDeleteSettings.confirmDelete = 0;
    fileDeleteSettings.scope = fileAttrSettings.scope = 211;
    HWND hwnd = OpenTool(tool);
    Scan(hwnd, "C:\\" + work, "*.TXT");
    for (const auto& f : faults) kernel::InjectFault(f);
    Press(hwnd, tool == IDM_ATTRIBUTES ? IDC_CHANGE : IDC_DELETE);
    Pump();
    EXPECT_EQ(ListEntries(hwnd), Entries{});
    EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
    Press(hwnd, IDC_EXIT);
    kernel::ClearFaults();
  }
  bool Hidden(const std::string& name) { return Mode(Own(name)) & FILE_HIDDEN; }

  std::string work = "W";
  int cases = 0;
};

// One destructive call fails for the second file; the pass goes on with the third.
TEST_F(FaultTest, DestructiveCallFailingInTheMiddleOfAPass) {
  hiddenAction = ATTR_SET;
  struct Case {
    USHORT tool;
    FaultSite site;
    Entries warnings;  // empty: the tool's behaviour is to go on without a word
    std::vector<bool> kept;  // a, b, c
  } cases[] = {
      {IDM_DELETEFILES, FaultSite::kUnlink, {"C:\\W\\b.txt"}, {false, true, false}},
      {IDM_DELETEFILES, FaultSite::kSetMode, {}, {false, false, false}},
      {IDM_DELETETREE, FaultSite::kUnlink, {"b.txt", "C:\\W\\A", "C:\\W"}, {false, true, false}},
      {IDM_DELETETREE, FaultSite::kSetMode, {}, {false, false, false}},
      {IDM_DELETETREE, FaultSite::kRmdir, {"C:\\W\\A", "C:\\W"}, {false, false, false}},
      {IDM_ATTRIBUTES, FaultSite::kSetMode, {"C:\\W\\b.txt"}, {true, true, true}},
      // The file system takes the second file's write and drops it.
      {IDM_ATTRIBUTES, FaultSite::kAttrDropped, {"C:\\W\\b.txt"}, {true, true, true}},
  };
  for (const auto& c : cases) {
    for (int error : {EACCES, EBUSY, ENOENT}) {
      SCOPED_TRACE(std::to_string(c.tool) + " site " + std::to_string((int)c.site) + " errno " +
                   std::to_string(error));
      NextCase();
      const std::string dir = MakeFiles(Own(c.tool == IDM_DELETETREE ? "W/A" : "W"));
      box.write("c/other/keep.txt");
      // Tree Delete removes A, then W: the first removal is the one in the middle.
      RunTool(c.tool, {{.site = c.site, .nth = c.site == FaultSite::kRmdir ? 1 : 2, .error = error}});
      EXPECT_EQ(Warnings(), Own(c.warnings));
      const char* names[] = {"a.txt", "b.txt", "c.txt"};
      for (int i = 0; i < 3; ++i) EXPECT_EQ(box.exists(dir + names[i]), c.kept[i]) << names[i];
      if (c.tool == IDM_ATTRIBUTES) {
        EXPECT_EQ(WarningKinds(), Entries{"Unable to change file attributes"});
        EXPECT_TRUE(Hidden("C:\\W\\a.txt"));
        EXPECT_FALSE(Hidden("C:\\W\\b.txt"));
        EXPECT_TRUE(Hidden("C:\\W\\c.txt"));
      }
      EXPECT_TRUE(box.exists("c/other/keep.txt"));
    }
  }
  hiddenAction = ATTR_IGNORE;
}

// A file that stays after its delete failed is normal, whatever the error, as making it normal
// before the delete leaves it.
TEST_F(FaultTest, AFileThatStaysIsLeftNormal) {
  fileDeleteSettings.hiddenFiles = fileDeleteSettings.systemFiles = fileDeleteSettings.readOnlyFiles = 1;
  for (USHORT tool : {IDM_DELETEFILES, IDM_DELETETREE}) {
    for (int error : {EACCES, EPERM, EBUSY, EIO, EROFS, ETXTBSY}) {
      SCOPED_TRACE(std::to_string(tool) + " errno " + std::to_string(error));
      NextCase();
      const std::string dir = MakeFiles(Own(tool == IDM_DELETETREE ? "W/A" : "W"));
      const std::string b = Own(tool == IDM_DELETETREE ? "C:\\W\\A\\b.txt" : "C:\\W\\b.txt");
      ASSERT_EQ(DosSetFileMode(b.c_str(), FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM, 0), NO_ERROR);
      RunTool(tool, {{.site = FaultSite::kUnlink, .nth = 2, .error = error}});
      ASSERT_TRUE(box.exists(dir + "b.txt"));
      EXPECT_EQ(Mode(b), FILE_NORMAL);
      EXPECT_FALSE(box.exists(dir + "a.txt"));
      EXPECT_FALSE(box.exists(dir + "c.txt"));
    }
  }
  fileDeleteSettings.hiddenFiles = fileDeleteSettings.systemFiles = fileDeleteSettings.readOnlyFiles = 0;
}

// A file turned into a directory, or a directory into a file, after it was listed or in the
// instant before its deletion: the entry fails with a warning and what it has become stays.
TEST_F(FaultTest, EntryReplacedBetweenListingAndDelete) {
  auto fileToDir = [this](const std::string& file) {
    fs::remove(box.host(Own(file)));
    box.write(Own(file) + "/inside.txt");
  };
  auto dirToFile = [this](const std::string& dir) {
    fs::remove_all(box.host(Own(dir)));
    box.write(Own(dir), "now a file");
  };
  struct Case {
    USHORT tool;
    bool atTheCall;  // swapped inside the pass, right before the second file's removal
    std::function<void()> swap;
    Entries warnings;
    std::vector<std::string> kept, gone;
  } cases[] = {
      {IDM_DELETEFILES, false, [&] { fileToDir("c/W/b.txt"); }, {"C:\\W\\b.txt"},
       {"c/W/b.txt/inside.txt"}, {"c/W/a.txt", "c/W/c.txt"}},
      {IDM_DELETEFILES, true, [&] { fileToDir("c/W/b.txt"); }, {"C:\\W\\b.txt"},
       {"c/W/b.txt/inside.txt"}, {"c/W/a.txt", "c/W/c.txt"}},
      {IDM_DELETETREE, true, [&] { fileToDir("c/W/A/b.txt"); }, {"b.txt", "C:\\W\\A", "C:\\W"},
       {"c/W/A/b.txt/inside.txt"}, {"c/W/A/a.txt", "c/W/A/c.txt"}},
      // The listed A, now a file of W, goes with W's files.
      {IDM_DELETETREE, false, [&] { dirToFile("c/W/A"); }, {"C:\\W\\A"}, {}, {"c/W"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tool) + (c.atTheCall ? " at the call" : " before Delete"));
    NextCase();
    MakeFiles(Own(c.tool == IDM_DELETETREE ? "W/A" : "W"));
    box.write("c/other/keep.txt");
    if (c.atTheCall) {
      RunTool(c.tool, {{.site = FaultSite::kUnlink, .nth = 2, .before = c.swap}});
    } else {
      fileDeleteSettings.confirmDelete = treeDeleteSettings.confirmDelete = 0;
      fileDeleteSettings.scope = 211;
      HWND hwnd = OpenTool(c.tool);
      Scan(hwnd, "C:\\" + work, "*.TXT");
      c.swap();
      Press(hwnd, IDC_DELETE);
      Pump();
      Press(hwnd, IDC_EXIT);
    }
    EXPECT_EQ(Warnings(), Own(c.warnings));
    for (const auto& k : c.kept) EXPECT_TRUE(box.exists(Own(k))) << Own(k);
    for (const auto& g : c.gone) EXPECT_FALSE(box.exists(Own(g))) << Own(g);
    EXPECT_TRUE(box.exists("c/other/keep.txt"));
  }
}

// A read error ends each file as its end would: none is listed, nothing is said, and the
// search runs to its end; the same search then finds every file.
TEST_F(FaultTest, ReadErrorsInTextSearchEndTheFilesQuietly) {
  MakeFiles("W");
  textSearchSettings.scope = 210;
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  SetText(hwnd, IDC_PATTERN, "needle");
  kernel::InjectFault({.site = FaultSite::kRead, .error = EIO, .times = 1000});
  Scan(hwnd, "C:\\W", "*.TXT");
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  EXPECT_TRUE(Enabled(hwnd, IDC_OK));
  kernel::ClearFaults();
  Scan(hwnd, "C:\\W", "*.TXT");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\W\\a.txt", "C:\\W\\b.txt", "C:\\W\\c.txt"}));
  EXPECT_TRUE(MessageBoxes().empty());
}

// A list box without memory for an entry: the count follows the list, and one message says
// how many entries are missing.
TEST_F(FaultTest, ListBoxOutOfMemoryIsToldOnceAndCountedRight) {
  MakeFiles("W");
  box.write("c/W/d.txt");
  fileSearchSettings.scope = 210;
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  kernel::InjectFault({.site = FaultSite::kListGrow, .nth = 2, .error = ENOMEM, .times = 2});
  Scan(hwnd, "C:\\W", "*.TXT");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\W\\a.txt", "C:\\W\\d.txt"}));
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       2");
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("Not enough memory"), std::string::npos) << MessageBoxes()[0];
  EXPECT_NE(MessageBoxes()[0].find("2 left out"), std::string::npos) << MessageBoxes()[0];
}

}  // namespace
