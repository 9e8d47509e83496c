/*
 * Exercises the standard controls in the character-cell rendition: each test creates controls,
 * changes them by messages, keys or clicks, and compares the resulting screen with cell positions
 * and colours worked out by hand. Searches of the screen give a (row, column) pair, which CellAt
 * turns into the cell to inspect. Pump normally comes between a change and the check, but the
 * repaint test leaves it out on purpose. Window places count y up from the bottom, while screen
 * rows count down.
 */
#include <chrono>
#include <string>
#include <thread>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Display colours the controls paint with on the light grey dialog.
constexpr uint8_t kDarkBlue = 1, kLightGrey = 7, kDarkGrey = 8, kRed = 12, kWhite = 15;

class ControlsScreenTest : public ControlsTest {
 protected:
  static USHORT Check(HWND hwnd) { return SHORT1FROMMR(WinSendMsg(hwnd, BM_QUERYCHECK, MPVOID, MPVOID)); }
  // The pair comes from find as row first, but cell takes the column first, hence the swap. dx
  // moves right along the same row. Check that a search succeeded before relying on its cell,
  // since a miss gives row -1.
  display::Cell CellAt(std::pair<int, int> rowColumn, int dx = 0) {
    pm_->screen();
    return pm_->backend().cell(rowColumn.second + dx, rowColumn.first);
  }
};

// One long sequence: later steps reuse the focus, the selections and the saved positions left by
// earlier ones, so moving a block changes what the following checks mean.
TEST_F(ControlsScreenTest, EveryControlShowsItsState) {
  Create(WC_STATIC, ULONG{SS_GROUPBOX} | WS_GROUP, "Search Scope", 0xFFFF, 1, 14, 24, 6);
  const HWND radio = Create(WC_BUTTON, ULONG{BS_AUTORADIOBUTTON} | WS_TABSTOP, "All ~Disks", 213,
                            2, 18, 21, 1);
  const HWND box = Create(WC_BUTTON, ULONG{BS_AUTOCHECKBOX} | WS_TABSTOP | WS_GROUP,
                          "~Hidden Files", 222, 2, 16, 21, 1);
  Create(WC_STATIC, ULONG{SS_TEXT} | DT_RIGHT | DT_MNEMONIC, "File ~Specification:", 0xFFFF, 27, 19,
         24, 1);
  const HWND centred = Create(WC_STATIC, ULONG{SS_TEXT} | DT_CENTER, "Centred", 0xFFFF, 27, 17, 24, 1);
  const HWND field = Create(WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL, "*.*", 2005, 52, 19, 20, 1);
  const HWND list = Create(WC_LISTBOX, LS_MULTIPLESEL | LS_HORZSCROLL, "", 2004, 27, 8, 40, 6);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("C:\\BAD\x1b[2J\tNAME"));
  // With the first entry this makes 12 in a list of 6 rows, so it overflows vertically. The
  // longest entries have 41 characters against 39 visible columns beside the scroll column, which
  // leaves exactly 2 steps of sideways scrolling.
  for (int i = 1; i < 12; ++i) {
    const std::string entry = "C:\\a\\rather\\long\\directory\\path\\of\\file" + std::to_string(i);
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(entry.c_str()));
  }
  Create(WC_BUTTON, ULONG{BS_PUSHBUTTON} | BS_DEFAULT, "Ok", 1003, 27, 5, 9, 1);
  const HWND help = Create(WC_BUTTON, ULONG{BS_PUSHBUTTON} | BS_HELP, "Help", 1010, 47, 5, 9, 1);
  WinEnableWindow(help, FALSE);
  WinSendMsg(radio, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  const ULONG red = 0xFF0000;
  WinSetPresParam(centred, PP_FOREGROUNDCOLOR, sizeof red, const_cast<ULONG*>(&red));
  // Focus comes after all controls exist, and the field already holds its text, so the selection
  // checked below covers all of "*.*" and the cursor lands at 53 + 3 = 56.
  WinSetFocus(HWND_DESKTOP, field);
  Pump();

  EXPECT_NE(pm_->find("┌ Search Scope ──").first, -1);
  EXPECT_NE(pm_->find("│(*) All Disks").first, -1) << pm_->screenText();
  EXPECT_NE(pm_->find("│[x] Hidden Files").first, -1);
  EXPECT_TRUE(CellAt(pm_->find("Disks")).attr & display::kUnderline) << "the mnemonic";
  const auto label = pm_->find("File Specification:");
  // The tilde takes no cell, so the text is 19 wide and starts at 27 + 24 - 19 = 32; offset 5 is
  // then the S.
  EXPECT_EQ(label.second, 27 + 24 - 19) << "right-aligned";
  EXPECT_TRUE(CellAt(label, 5).attr & display::kUnderline) << "a label's mnemonic";
  const auto centre = pm_->find("Centred");
  EXPECT_EQ(centre.second, 27 + (24 - 7) / 2);
  EXPECT_EQ(CellAt(centre).fg, kRed);
  EXPECT_EQ(CellAt(pm_->find("Help")).fg, kDarkGrey) << "disabled";
  EXPECT_NE(pm_->find("<  Ok   >").first, -1) << "the default button";

  const auto spec = pm_->find("*.*");
  EXPECT_EQ(spec.second, 53) << "inside the margin";
  EXPECT_EQ(CellAt(spec).bg, kDarkBlue) << "gaining the focus selected the text";
  EXPECT_TRUE(pm_->backend().cursorVisible());
  EXPECT_EQ(pm_->backend().cursorX(), 56);

  // 30 characters in a field of 20 cells, less one margin cell on each side, leave 18 to show. At
  // the end the cursor needs a cell of its own, so 17 characters remain visible and it stands at
  // 53 + 17 = 70.
  WinSetWindowText(field, "abcdefghijklmnopqrstuvwxyz0123");
  EXPECT_TRUE(Key(field, VK_END));
  Pump();
  EXPECT_EQ(pm_->find("nopqrstuvwxyz0123").second, 53) << "scrolled to keep the cursor in view";
  EXPECT_EQ(pm_->backend().cursorX(), 70);
  EXPECT_TRUE(Key(field, VK_HOME));
  Pump();
  EXPECT_EQ(pm_->find("abcdefghijklmnopqr ").second, 53);
  // Two three-byte UTF-8 characters, then four narrow ones. Shift+Left from the end selects the
  // last "t", leaving two wide and three narrow characters before the cursor.
  WinSetWindowText(field, "\xe6\x97\xa5\xe6\x9c\xac.txt");
  EXPECT_TRUE(Key(field, VK_END));
  EXPECT_TRUE(Key(field, VK_LEFT, KC_SHIFT));
  Pump();
  EXPECT_EQ(pm_->backend().cursorX(), 53 + 4 + 3) << "wide characters take two cells";

  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
  WinSetFocus(HWND_DESKTOP, list);
  Pump();
  // Kept for the rest of the test, because sideways scrolling later moves this text out of view
  // while the list's corner stays put.
  const auto first = pm_->find("C:\\BAD");
  EXPECT_EQ(first.second, 27);
  EXPECT_NE(pm_->find("C:\\BAD?[2J?NAME").first, -1) << "control characters never reach the terminal";
  EXPECT_EQ(CellAt(first).bg, kWhite);
  EXPECT_EQ(CellAt({first.first + 1, first.second}).bg, kDarkBlue) << "entry 1 is selected";
  EXPECT_EQ(CellAt(first, 39).ch, U'^') << "the list overflows: scroll column";
  EXPECT_EQ(CellAt({first.first + 1, first.second}, 39).bg, kDarkGrey) << "thumb at the top";
  EXPECT_EQ(pm_->backend().cursorY(), first.first + 1) << "the cursor stands on entry 1";
  EXPECT_EQ(CellAt(spec).bg, kWhite) << "the field shows no selection without the focus";
  // Offset 7 is the "t" selected with Shift+Left: four cells of wide characters, then ".tx" before
  // it.
  EXPECT_EQ(CellAt(spec, 7).bg, kWhite);

  EXPECT_TRUE(Key(list, VK_RIGHT));
  Pump();
  EXPECT_EQ(pm_->find(":\\a\\rather").second, 27) << "scrolled sideways by one";
  // 12 entries less 6 rows makes 6 the last useful top index, so the thumb must reach row 4, just
  // above the lower arrow.
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(6), MPVOID);
  Pump();
  EXPECT_EQ(CellAt(first, 39).bg, kLightGrey) << "the arrow";
  EXPECT_EQ(CellAt({first.first + 1, first.second}, 39).ch, U'\u2591') << "the track";
  EXPECT_EQ(CellAt({first.first + 4, first.second}, 39).bg, kDarkGrey) << "thumb at the bottom";
  EXPECT_EQ(pm_->find("file11").first, -1) << "one more cell to the right";
  EXPECT_TRUE(Key(list, VK_RIGHT));
  // The third step right in all; only two are possible, so this one must change nothing.
  EXPECT_TRUE(Key(list, VK_RIGHT));
  Pump();
  EXPECT_EQ(pm_->find("\\a\\rather").second, 27) << "no further than the longest entry";
  EXPECT_NE(pm_->find("file11").first, -1);
}

// A group box stands above its items in the z-order, as in a dialog; clicks reach the items.
TEST_F(ControlsScreenTest, ClicksInsideAGroupBoxReachItsItems) {
  Create(WC_STATIC, ULONG{SS_GROUPBOX} | WS_GROUP, "Scope", 0xFFFF, 1, 14, 24, 6);
  const HWND radio = Create(WC_BUTTON, ULONG{BS_AUTORADIOBUTTON} | WS_TABSTOP, "All Disks", 213,
                            2, 18, 21, 1);
  Pump();
  const auto at = pm_->find("( ) All Disks");
  ASSERT_NE(at.first, -1);
  // Column first here, unlike the pair from find. Offset 5 lies in the label, so the click tests
  // more than the mark itself.
  pm_->click(at.second + 5, at.first);
  EXPECT_EQ(Check(radio), 1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), radio);
}

// A long loop on the user-interface thread that never returns to the message loop still shows
// the list shrinking, at most every 50 ms.
TEST_F(ControlsScreenTest, AListChangedInALongLoopIsRepainted) {
  const HWND list = Create(WC_LISTBOX, LS_MULTIPLESEL, "", 2004, 2, 2, 30, 4);
  for (int i = 0; i < 10; ++i) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(("entry " + std::to_string(i)).c_str()));
  }
  Pump();
  const int row = pm_->find("entry 0").first;
  ASSERT_NE(row, -1);
  for (int i = 1; i <= 3; ++i) {
    // Longer than the 50 ms limit between repaints, so each deletion is due to be shown at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), MPVOID);
    // Reads the backend directly, with no Pump that could do the painting instead. After i
    // deletions "entry i" is the top one.
    EXPECT_EQ(pm_->backend().line(row).substr(2, 7), "entry " + std::to_string(i))
        << "shown without a pass of the message loop";
  }
}

TEST_F(ControlsScreenTest, IconShowsItsRows) {
  // Static, so the pointers from the module down to the rows stay valid while it is bound.
  static PCSZ const rows[] = {"/##\\", "\\##/"};
  static const ICONTEMPLATE icon{4, 2, rows, CLR_YELLOW, CLR_DARKBLUE};
  static const RESOURCE resources[] = {{RT_POINTER, 7, &icon, sizeof icon}};
  static const RESOURCEMODULE module{resources, 1};
  WinBindResources(&module);
  Create(WC_STATIC, SS_ICON, "#7", 0xFFFF, 10, 10, 5, 2);
  // The bound table has no resource 8, so this control exercises the failed lookup.
  Create(WC_STATIC, SS_ICON, "#8", 0xFFFF, 20, 10, 5, 2);
  Pump();
  const auto top = pm_->find("/##\\");
  ASSERT_NE(top.first, -1);
  EXPECT_EQ(top.second, 10);
  EXPECT_EQ(pm_->find("\\##/"), (std::pair<int, int>{top.first + 1, 10}));
  EXPECT_EQ(CellAt(top).bg, kDarkBlue);
  EXPECT_EQ(pm_->screen()[top.first].substr(20, 5), "     ") << "no such icon: nothing drawn";
  WinBindResources(nullptr);
}

}  // namespace
}  // namespace controls_test
