// Text Search from the menu command to the list: the pattern field, the files examined, case
// folding, and a cancel in the middle of a very large file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace {

using Entries = std::vector<std::string>;

// The three files differ in how they hold the word: a.txt has "Needle" with a blank on each side,
// b.txt has "needle" at the end of its line, and c.txt lacks it. Case and blanks in a pattern
// therefore decide which of the first two is listed.
class TextSearchTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    box.write("c/work/a.txt", "one\nthe Needle here\n");
    box.write("c/work/b.txt", "the needle\n");
    box.write("c/work/c.txt", "nothing\n");
    SetCurrent("C:\\work");
  }
};

TEST_F(TextSearchTest, ListsFilesHoldingThePattern) {
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  EXPECT_EQ(hwnd, hwndTextSearch);
  EXPECT_EQ(Text(hwnd, IDC_PATTERN), "");
  SetText(hwnd, IDC_PATTERN, "needle");
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\work\\b.txt"});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       1");

  // With case kept, "Needle" in a.txt did not match. The second scan runs in the same dialog, so
  // b.txt listed once also shows that the old list was replaced.
  activeSettings.caseSensitive = 0;
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\a.txt", "C:\\work\\b.txt"}));
}

TEST_F(TextSearchTest, PatternIsKeptAsTyped) {
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  SetText(hwnd, IDC_PATTERN, " needle ");
  // Without folding, " needle " would match nothing: a.txt has a capital N, and in b.txt no blank
  // follows the word.
  activeSettings.caseSensitive = 0;
  RunScan(hwnd);
  EXPECT_EQ(std::string(activeSettings.searchPattern), " needle ");
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\work\\a.txt"}) << "only a.txt has blanks on both sides";
  Press(hwnd, IDC_EXIT);
  Pump();
  hwnd = OpenTool(IDM_TEXTSEARCH);
  EXPECT_EQ(Text(hwnd, IDC_PATTERN), " needle ");
}

TEST_F(TextSearchTest, EmptyPatternStartsNothing) {
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  // A count of starts also catches a scan that has already ended by the time of the check.
  int started = scanThreadsStarted;
  SetText(hwnd, IDC_PATTERN, "");
  // The focus starts in the pattern field, so finding it in IDC_FILESPEC below proves that OK
  // moved it.
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_PATTERN));
  Press(hwnd, IDC_OK);
  Pump();
  EXPECT_EQ(scanThreadsStarted, started);
  EXPECT_EQ(MessageBoxes().size(), 0u);
  EXPECT_TRUE(Enabled(hwnd, IDC_OK));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), WinWindowFromID(hwnd, IDC_FILESPEC));
}

// The Searching field shows each directory and each file as it is examined, in walk order.
TEST_F(TextSearchTest, SearchingFieldShowsFilesExamined) {
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  SetText(hwnd, IDC_PATTERN, "needle");
  std::vector<std::string> shown;
  Press(hwnd, IDC_OK);
  PumpUntil([&] {
    // The field is sampled at each turn of the pump; blanks and repeats of the last text are
    // dropped, leaving one entry per change.
    std::string now = Text(hwnd, IDC_SEARCHING);
    bool blank = now.find_first_not_of(' ') == std::string::npos;
    if (!blank && (shown.empty() || shown.back() != now)) shown.push_back(now);
    return scanRunning == 0;
  });
  WaitScanThreadEnded();
  EXPECT_EQ(shown, (std::vector<std::string>{"C:\\work", "C:\\work\\a.txt", "C:\\work\\b.txt",
                                             "C:\\work\\c.txt"}));
  EXPECT_EQ(Text(hwnd, IDC_SEARCHING), "");
}

// A file far too large to read before the test times out: Cancel must not wait for it.
TEST_F(TextSearchTest, CancelInsideAHugeFile) {
  int fd = open(box.host("c/work/huge.txt").c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Extends the file to 1 TiB without writing data; it reads as zeros, so the pattern can't match.
  ASSERT_EQ(ftruncate(fd, 1LL << 40), 0);
  close(fd);
  HWND hwnd = OpenTool(IDM_TEXTSEARCH);
  SetText(hwnd, IDC_FILESPEC, "HUGE.TXT");
  SetText(hwnd, IDC_PATTERN, "needle");
  Press(hwnd, IDC_OK);
  // Cancel is pressed only once the field names the file, so that it falls within its examination
  // and not earlier in the walk.
  PumpUntil([&] { return Text(hwnd, IDC_SEARCHING) == "C:\\work\\huge.txt"; });
  Press(hwnd, IDC_CANCEL);
  PumpUntil([&] { return !Enabled(hwnd, IDC_CANCEL); });
  WaitScanThreadEnded();
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_TRUE(Enabled(hwnd, IDC_OK));
}

}  // namespace
