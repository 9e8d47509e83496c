// File Delete from its dialog: the list in walk order, Exclude, the confirmation, and the
// deletion with one warning per file that could not be deleted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace {

using Entries = std::vector<std::string>;

class FileDeleteTest : public DestructiveToolTest {
 protected:
  // X with subdirectories A (holding A1) and B, one or two files in each.
  void MakeTree() {
    box.write("c/X/A/A1/a1.txt");
    box.write("c/X/A/a.txt");
    box.write("c/X/B/b1.txt");
    box.write("c/X/B/b2.txt");
    box.write("c/X/x.txt");
    SetCurrent("C:\\X");
  }

  // The tool open after a scan of the empty C:\W, its list then filled with count files made
  // there, without confirmation: lists far longer than a walk in a test would take to make.
  HWND OpenWithListedFiles(int count) {
    box.mkdir("c/W");
    fileDeleteSettings.confirmDelete = 0;
    HWND hwnd = OpenTool(IDM_DELETEFILES);
    Scan(hwnd, "C:\\W");
    for (int i = 0; i < count; ++i) {
      std::string name = "f" + std::to_string(i);
      box.write("c/W/" + name);
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                        MPFROMP(("C:\\W\\" + name).c_str()));
    }
    return hwnd;
  }
};

TEST_F(FileDeleteTest, ListsDeepestFirstAndDeletesEveryListedFile) {
  MakeTree();
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  EXPECT_FALSE(Enabled(hwnd, IDC_DELETE));
  EXPECT_TRUE(Enabled(hwnd, IDC_EXCLUDE));
  Scan(hwnd, "C:\\X");
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\X\\A\\A1\\a1.txt", "C:\\X\\A\\a.txt", "C:\\X\\B\\b1.txt",
                                        "C:\\X\\B\\b2.txt", "C:\\X\\x.txt"}));
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       5");
  EXPECT_EQ(Text(hwnd, IDC_SEARCHING), "");
  EXPECT_TRUE(Enabled(hwnd, IDC_DELETE));

  EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, Answer::Ok));
  EXPECT_TRUE(Warnings().empty());
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  for (const char* file : {"c/X/A/A1/a1.txt", "c/X/A/a.txt", "c/X/B/b1.txt", "c/X/x.txt"}) {
    EXPECT_FALSE(box.exists(file)) << file;
  }
  EXPECT_TRUE(box.exists("c/X/A/A1")) << "directories are never deleted";
  EXPECT_FALSE(Enabled(hwnd, IDC_DELETE)) << "until the next run ends";
  for (USHORT id : {IDC_OK, IDC_EXIT, IDC_OPTIONS, IDC_EXCLUDE, IDC_HELP}) EXPECT_TRUE(Enabled(hwnd, id));
  EXPECT_FALSE(Enabled(hwnd, IDC_CANCEL));

  Scan(hwnd, "C:\\X");
  EXPECT_EQ(ListEntries(hwnd), Entries{}) << "nothing found again";
}

TEST_F(FileDeleteTest, CurrentDirectoryScopeStaysInTheStartDirectory) {
  MakeTree();
  fileDeleteSettings.scope = 210;
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\X");
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\X\\x.txt"});
}

// Each flag admits its files; deleting makes them normal first, so they go like any other.
TEST_F(FileDeleteTest, IncludeFlagsAdmitFilesThatAreThenDeleted) {
  struct Case {
    const char* name;
    USHORT attr;
    USHORT ToolSettings::*flag;
  };
  const Case cases[] = {
      {"ro.txt", FILE_READONLY, &ToolSettings::readOnlyFiles},
      {"hid.txt", FILE_HIDDEN, &ToolSettings::hiddenFiles},
      {"sys.txt", FILE_SYSTEM, &ToolSettings::systemFiles},
  };
  box.write("c/W/plain.txt");
  for (const Case& c : cases) {
    box.write(std::string("c/W/") + c.name);
    ASSERT_EQ(DosSetFileMode((std::string("C:\\W\\") + c.name).c_str(), c.attr, 0), NO_ERROR);
  }
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\W");
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\W\\plain.txt"}) << "all flags off";
  Press(hwnd, IDC_EXIT);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fileDeleteSettings.confirmDelete = 0;
    fileDeleteSettings.*c.flag = 1;
    hwnd = OpenTool(IDM_DELETEFILES);
    Scan(hwnd, "C:\\W", c.name);
    EXPECT_EQ(ListEntries(hwnd), Entries{std::string("C:\\W\\") + c.name});
    Press(hwnd, IDC_DELETE);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_FALSE(box.exists(std::string("c/W/") + c.name));
    Press(hwnd, IDC_EXIT);
    fileDeleteSettings.*c.flag = 0;
  }
}

TEST_F(FileDeleteTest, ExcludeRemovesTheSelectedEntriesAndKeepsTheCount) {
  MakeTree();
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\X");
  Press(hwnd, IDC_EXCLUDE);
  EXPECT_EQ(ListEntries(hwnd).size(), 5u) << "nothing selected, nothing excluded";

  Select(hwnd, {0, 2, 4});
  Press(hwnd, IDC_EXCLUDE);
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\X\\A\\a.txt", "C:\\X\\B\\b2.txt"}));
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       5");

  EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, Answer::Ok));
  EXPECT_FALSE(box.exists("c/X/A/a.txt"));
  EXPECT_FALSE(box.exists("c/X/B/b2.txt"));
  for (const char* kept : {"c/X/A/A1/a1.txt", "c/X/B/b1.txt", "c/X/x.txt"}) EXPECT_TRUE(box.exists(kept)) << kept;
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
}

TEST_F(FileDeleteTest, DeleteOnAnEmptyListStillAsksWhenConfirming) {
  box.mkdir("c/empty");
  for (USHORT confirm : {1, 0}) {
    SCOPED_TRACE(confirm);
    fileDeleteSettings.confirmDelete = confirm;
    HWND hwnd = OpenTool(IDM_DELETEFILES);
    Scan(hwnd, "C:\\empty");
    if (confirm) {
      EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, Answer::Ok));
    } else {
      Press(hwnd, IDC_DELETE);
    }
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
    Press(hwnd, IDC_EXIT);
  }
}

TEST_F(FileDeleteTest, ConfirmationOtherThanOkDeletesNothing) {
  MakeTree();
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\X");
  for (Answer answer : {Answer::Cancel, Answer::Escape}) {
    EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, answer));
    EXPECT_EQ(ListEntries(hwnd).size(), 5u);
    EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       5");
    EXPECT_TRUE(Enabled(hwnd, IDC_DELETE));
    EXPECT_TRUE(box.exists("c/X/x.txt"));
  }
}

// Each failure waits for its Ok before the next entry is taken; the list still ends empty.
TEST_F(FileDeleteTest, FilesGoneMeanwhileWarnOneByOne) {
  MakeTree();
  fileDeleteSettings.confirmDelete = 0;
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\X");
  std::filesystem::remove(box.host("c/X/A/a.txt"));
  std::filesystem::remove(box.host("c/X/B/b2.txt"));
  Press(hwnd, IDC_DELETE);
  EXPECT_EQ(Warnings(), (Entries{"C:\\X\\A\\a.txt", "C:\\X\\B\\b2.txt"}));
  EXPECT_EQ(WarningKinds(), (Entries{"Unable to delete file", "Unable to delete file"}));
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  for (const char* gone : {"c/X/A/A1/a1.txt", "c/X/B/b1.txt", "c/X/x.txt"}) EXPECT_FALSE(box.exists(gone)) << gone;
}

// A directory swapped for a link after the listing: the name behind it is not reached.
TEST_F(FileDeleteTest, NothingBehindASymbolicLinkIsDeleted) {
  box.write("c/W/sub/keep.txt");
  box.write("c/other/keep.txt");
  fileDeleteSettings.confirmDelete = 0;
  HWND hwnd = OpenTool(IDM_DELETEFILES);
  Scan(hwnd, "C:\\W");
  ASSERT_EQ(ListEntries(hwnd), Entries{"C:\\W\\sub\\keep.txt"});
  std::filesystem::remove_all(box.host("c/W/sub"));
  std::filesystem::create_directory_symlink("../other", box.host("c/W/sub"));
  Press(hwnd, IDC_DELETE);
  EXPECT_EQ(Warnings(), Entries{"C:\\W\\sub\\keep.txt"});
  EXPECT_TRUE(box.exists("c/other/keep.txt"));
}

// More entries than a signed 16-bit count holds: every one is processed.
TEST_F(FileDeleteTest, ListsBeyondSixteenBitsAreProcessedWhole) {
  HWND hwnd = OpenWithListedFiles(33000);
  Press(hwnd, IDC_DELETE);
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(std::filesystem::is_empty(box.host("c/W")));
}

// The loop does not return to the message loop, yet the screen follows the count down. On a
// window-system clock that moves a millisecond at every reading, it shows the count every
// 50 ms of that clock: on the way down, not at every entry.
TEST_F(FileDeleteTest, CountGoesDownOnTheScreenDuringALongDelete) {
  const int files = 400;
  HWND hwnd = OpenWithListedFiles(files);
  // The clock's 50 ms start with a screen shown on it.
  testing_pm::TestClock clock(std::chrono::milliseconds(1));
  Pump();
  std::vector<int> shown;
  pm.backend().observe([&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      int count;
      size_t at = line.find("Found:");
      if (at != std::string::npos && std::istringstream(line.substr(at + 6)) >> count) shown.push_back(count);
    }
  });
  Press(hwnd, IDC_DELETE);
  pm.backend().observe(nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(box.host("c/W")));
  ASSERT_GE(shown.size(), 3u) << "the screen was shown " << shown.size() << " times";
  EXPECT_LT(shown.size(), static_cast<size_t>(files) / 2) << "the screen is not shown at every entry";
  EXPECT_TRUE(std::adjacent_find(shown.begin(), shown.end(), std::less_equal<int>()) == shown.end())
      << "each showing has a smaller count: " << testing::PrintToString(shown);
  EXPECT_LT(shown.front(), files);
}

}  // namespace
