// The world's names in a tool dialog drawn in cells, and the clipboard between its list, its
// fields and other programs (the headless display holds the clipboard).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "resources/kestodlg.h"
#include "scan/events.h"

namespace {

using Entries = std::vector<std::string>;
using display::Key;
using display::Selection;

class WorldTextTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    box.write("c/work/\xe4\xb8\xad\xe6\x96\x87.txt", "a");
    box.write("c/work/cafe\xcc\x81.txt", "b");
    box.write("c/work/sub/plain.txt", "c");
    SetCurrent("C:\\work");
  }

  void Focus(HWND hwnd, USHORT id) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, id));
    Pump();
  }
};

// A wide name takes two cells a character and a decomposed accent stands in its letter's cell:
// every row of the list ends at the same column.
TEST_F(WorldTextTest, NamesTakeTheTerminalsCells) {
  const HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_FILESPEC, "*.txt");
  RunScan(hwnd);
  ASSERT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\sub\\plain.txt", "C:\\work\\cafe\xcc\x81.txt",
                                        "C:\\work\\\xe4\xb8\xad\xe6\x96\x87.txt"}));
  pm.pump();
  const auto [plainRow, plainColumn] = pm.find("C:\\work\\sub\\plain.txt");
  const auto [cafeRow, cafeColumn] = pm.find("C:\\work\\cafe\xcc\x81.txt");
  const auto [wideRow, wideColumn] = pm.find("C:\\work\\\xe4\xb8\xad\xe6\x96\x87.txt");
  ASSERT_GE(plainRow, 0);
  ASSERT_EQ(cafeRow, plainRow + 1);
  ASSERT_EQ(wideRow, plainRow + 2);
  EXPECT_EQ(cafeColumn, plainColumn);
  EXPECT_EQ(wideColumn, plainColumn);
  const display::Cell e = pm.backend().cell(cafeColumn + 11, cafeRow);
  EXPECT_EQ(e.ch, U'e');
  EXPECT_EQ(e.marks[0], U'\u0301');
  EXPECT_EQ(pm.backend().cell(cafeColumn + 12, cafeRow).ch, U'.');
  EXPECT_EQ(pm.backend().cell(wideColumn + 8, wideRow).ch, U'\u4e2d');
  EXPECT_TRUE(pm.backend().cell(wideColumn + 9, wideRow).wideTail);
  EXPECT_EQ(pm.backend().cell(wideColumn + 12, wideRow).ch, U'.');
  // The list's right edge stands in one column on every row.
  auto edge = [&](int row) {
    int x = plainColumn;
    while (x < 80 && pm.backend().cell(x, row).bg == pm.backend().cell(plainColumn, row).bg) ++x;
    return x;
  };
  EXPECT_LT(edge(plainRow), 80);
  EXPECT_EQ(edge(cafeRow), edge(plainRow));
  EXPECT_EQ(edge(wideRow), edge(plainRow));

  // The caret stands after a typed wide character's two cells.
  Focus(hwnd, IDC_FILESPEC);
  pm.key(Key::End);
  const int before = pm.backend().cursorX();
  pm.type("\xe4\xb8\xad");
  EXPECT_EQ(pm.backend().cursorX(), before + 2);
}

// Found paths go to the clipboard from the list; a path pasted into Current Drive and Path
// starts nothing, even with a line end, and the search then runs where it names.
TEST_F(WorldTextTest, CopyFoundPathsAndPasteAPath) {
  auto& backend = pm.backend();
  const HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_FILESPEC, "*.txt");
  RunScan(hwnd);
  Focus(hwnd, IDC_LIST);
  pm.charKey(U'c', false, true);
  EXPECT_EQ(backend.selectionText(Selection::Clipboard),
            "C:\\work\\sub\\plain.txt\nC:\\work\\cafe\xcc\x81.txt\nC:\\work\\\xe4\xb8\xad\xe6\x96\x87.txt");
  pm.key(Key::Down);
  pm.key(Key::Insert, false, true);
  EXPECT_EQ(backend.selectionText(Selection::Clipboard), "C:\\work\\cafe\xcc\x81.txt");

  backend.setSelectionText(Selection::Clipboard, "C:\\work\\sub\r\n");
  Focus(hwnd, IDC_DRIVEPATH);
  pm.key(Key::Insert, true);
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "C:\\work\\sub");
  EXPECT_EQ(scanRunning, 0) << "the pasted line end pressed nothing";
  EXPECT_EQ(ListEntries(hwnd).size(), 3u);
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\sub\\plain.txt"}));
}

}  // namespace
