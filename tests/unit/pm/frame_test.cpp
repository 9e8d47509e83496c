// Frames: minimize, maximize, restore and close from the keyboard, the mouse and the system
// menu; icons; the window list; activation and focus messages; pointers, alarm, colours;
// clipping; repaint during long loops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/pm/dlgunits.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/metrics.h"
#include "platform/pm/windows.h"
#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

// Works frame windows by keys, mouse and Win calls and checks their place, state, messages and
// picture. Each test starts with a restored, active main window of 70 x 24 cells at (1, 1) on a
// screen of 80 x 25, and with a log cleared of the messages from its creation. Window positions
// count up from the bottom, while mouse and screen rows count down, so the title stands in row 0
// and the desktop's line in row 24. FrameTest looks at single cells and runs in cells only;
// FrameInBoth sets up the same window in either rendition.
class FrameTest : public DialogTest {
 protected:
  // The base must go first: it registers the recorder class and binds the resources that
  // MakeMainWindow needs for its client, menu and icon.
  void SetUp() override {
    DialogTest::SetUp();
    frame = MakeMainWindow(&client);
    WinSetWindowText(frame, "Kesto - v1.3");
    pm.pump();
    Log().clear();
  }
  // Asks the window anew on each call; fs carries the minimized and maximized flags, which are
  // both clear for a normal frame.
  SWP Pos() {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return swp;
  }
  HWND frame = 0, client = 0;
};




TEST_F(FrameTest, SystemMenuAndTitleButtonsWorkTheFrame) {
  // Alt+Space opens the system menu, in which the plain letter n then chooses Minimize.
  pm.charKey(U' ', true);
  EXPECT_NE(pm.find("Minimize").first, -1) << pm.screenText();
  pm.charKey(U'n');
  EXPECT_TRUE(Pos().fs & SWP_MINIMIZE);
  // Enter on the active icon restores the frame, which brings the title buttons back.
  pm.key(display::Key::Enter);
  auto [row, col] = pm.find("[^]");
  ASSERT_EQ(row, 0);
  // The match starts at the bracket; one column further is the sign itself.
  pm.click(col + 1, row);
  EXPECT_TRUE(Pos().fs & SWP_MAXIMIZE);
  // A maximized frame shows [=] in place of [^], so each button has to be looked up again after a
  // change.
  auto [restoreRow, restoreCol] = pm.find("[=]");
  pm.click(restoreCol + 1, restoreRow);
  EXPECT_FALSE(Pos().fs & SWP_MAXIMIZE);
  auto [minRow, minCol] = pm.find("[v]");
  pm.click(minCol + 1, minRow);
  EXPECT_TRUE(Pos().fs & SWP_MINIMIZE);
}

TEST_F(FrameTest, DraggingTheTitleMovesTheFrame) {
  // Row 0 is the title. Five columns to the right take the frame from x 1 to 6.
  pm.drag(20, 0, 25, 0);
  EXPECT_EQ(Pos().x, 6);

  // The lower right corner sizes the frame (now at columns 6 to 75, rows 0 to 23).
  pm.drag(75, 23, 55, 15);
  // The corner moves 20 columns left and 8 rows up: 70 - 20 = 50 and 24 - 8 = 16. As y counts from
  // the bottom, y must grow from 1 to 9 for the top edge to stay at 25.
  EXPECT_EQ(Pos().cx, 50);
  EXPECT_EQ(Pos().cy, 16);
  EXPECT_EQ(Pos().y + Pos().cy, 25) << "the top edge stays";
  // Six columns of desktop pattern, then the lower left corner at column 6, in the row where the
  // drag ended.
  EXPECT_TRUE(pm.line(15).starts_with("░░░░░░╚")) << pm.screenText();
}

TEST_F(FrameTest, WindowListSwitchesToAndClosesFrames) {
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  pm.pump();
  // The flags after the key are shift, Ctrl and Alt, so this is Ctrl+Esc.
  pm.key(display::Key::Esc, false, true);
  EXPECT_NE(pm.find("Enter=Switch").first, -1) << pm.screenText();
  EXPECT_NE(pm.find("Kesto - v1.3 (minimized)").first, -1) << pm.screenText();
  // Switching to a minimized frame has to restore it as well as activate it.
  pm.key(display::Key::Enter);
  EXPECT_FALSE(Pos().fs & SWP_MINIMIZE);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);

  auto [row, col] = pm.find("Ctrl+Esc: Window List");
  ASSERT_EQ(row, 24) << "the desktop's entry";
  // The second way to the list: a click on the entry in the desktop's line, which the frame leaves
  // free as it starts one row above the bottom.
  pm.click(col + 2, row);
  EXPECT_NE(pm.find("Enter=Switch").first, -1);
  // Delete asks the selected window to close by a message and does not destroy it outright.
  pm.key(display::Key::Delete);
  EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u);
}


TEST_F(FrameTest, PointerAlarmAndColours) {
  const HPOINTER before = WinQueryPointer(HWND_DESKTOP);
  EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE)));
  EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Wait);
  WinSetPointer(HWND_DESKTOP, before);
  EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow);
  // The count runs on from whatever came before, so only the difference tells.
  const int bells = pm.backend().bellCount();
  WinAlarm(HWND_DESKTOP, WA_WARNING);
  EXPECT_EQ(pm.backend().bellCount(), bells + 1);

  struct Case {
    LONG sysColor;
    LONG index;
  };
  for (const Case& c : {Case{SYSCLR_WINDOW, CLR_WHITE}, Case{SYSCLR_WINDOWTEXT, CLR_BLACK},
                        Case{SYSCLR_DIALOGBACKGROUND, CLR_PALEGRAY}}) {
    EXPECT_EQ(GpiQueryColorIndex(0, 0, WinQuerySysColor(HWND_DESKTOP, c.sysColor, 0)), c.index);
  }
  EXPECT_EQ(GpiQueryColorIndex(0, 0, 0x0000F0), CLR_BLUE) << "the nearest of the sixteen";
  ULONG rgb = 0x000000;
  const HWND label = MakeRecorder(client, WS_VISIBLE, 7);
  EXPECT_TRUE(WinSetPresParam(label, PP_FOREGROUNDCOLOR, sizeof rgb, &rgb));
  // Starts as 1 because the colour set is 0: a query that wrote nothing would be noticed.
  ULONG back = 1;
  EXPECT_TRUE(WinQueryPresParam(label, PP_FOREGROUNDCOLOR, &back));
  EXPECT_EQ(back, 0u);
}

TEST_F(FrameTest, PaintingIsClippedToWhatShows) {
  // A window above the client hides part of it: the client's fill does not reach it.
  const HWND above = MakeRecorder(HWND_DESKTOP, WS_VISIBLE | WS_CLIPSIBLINGS, 0, 30, 10, 10, 3);
  pm.pump();
  HPS hps = WinGetPS(client);
  // The client is the frame's 70 x 24 less the borders, the title and the menu bar. It starts at
  // column 2, and its lowest row is screen row 22.
  RECTL all{0, 0, 68, 21};
  WinFillRect(hps, &all, CLR_RED);
  RECTL row{0, 0, 68, 1};
  WinDrawText(hps, -1, "\x1b[31mESC\x07", &row, CLR_BLACK, CLR_RED, DT_LEFT);
  WinReleasePS(hps);
  pm::UpdateScreen();
  // The window above covers columns 30 to 39 and y 10 to 12, which are rows 12 to 14. Column 35
  // lies inside it, column 20 outside.
  EXPECT_EQ(pm.backend().cell(35, 13).bg, 15) << "under the window above: its own colour";
  EXPECT_EQ(pm.backend().cell(20, 13).bg, 12);
  // The 15 are bytes: the pattern and the border take three each, the nine characters of the text
  // one each.
  EXPECT_EQ(pm.line(22).substr(0, 15), "░║?[31mESC?") << "control characters are shown as '?'";

  // Wide characters are never cut in half: not at the rectangle's edge, not at the window above.
  hps = WinGetPS(client);
  // Three columns have room for one character of two columns; the third stays blank instead of
  // showing half of the next. Client y 5 is screen row 24 - 2 - 5 = 17.
  RECTL narrow{0, 5, 3, 6};
  EXPECT_EQ(WinDrawText(hps, -1, "\xe6\x96\x87\xe6\x96\x87", &narrow, CLR_BLACK, CLR_WHITE, DT_LEFT), 2);
  // Client column 27 is screen column 29, so the first character would need 29 and 30, and 30 is
  // already under the window above.
  RECTL edge{27, 10, 40, 11};
  WinDrawText(hps, -1, "\xe6\x96\x87\xe6\x96\x87", &edge, CLR_BLACK, CLR_WHITE, DT_LEFT);
  WinReleasePS(hps);
  pm::UpdateScreen();
  EXPECT_EQ(pm.backend().cell(2, 17).ch, U'\u6587');
  EXPECT_TRUE(pm.backend().cell(3, 17).wideTail);
  EXPECT_EQ(pm.backend().cell(4, 17).ch, U' ');
  EXPECT_FALSE(pm.backend().cell(4, 17).wideTail);
  EXPECT_EQ(pm.backend().cell(29, 12).ch, U' ') << "half of it would stand under the window above";
  EXPECT_FALSE(pm.backend().cell(30, 12).wideTail);
  WinDestroyWindow(above);
}

// A loop that never returns to the queue changes a window every millisecond of the window
// system's clock: the screen follows it every 50 ms, and at no other change.
TEST_F(FrameTest, LongLoopsRepaintAtMostEveryFiftyMilliseconds) {
  const HWND label = MakeRecorder(client, WS_VISIBLE, 7, 1, 1, 20, 1);
  // Takes the place of the window system's clock, so time moves only by advance and the result
  // does not hang on the speed of the machine.
  TestClock clock;
  // Shows what is still waiting from the new label, so that it is not counted as part of the loop.
  pm.pump();
  const int before = pm.backend().presentCount();
  std::vector<int> shownAt;
  for (int ms = 1; ms <= 260; ++ms) {
    clock.advance(std::chrono::milliseconds(1));
    // Read after the clock has moved and just before the change, so a repaint is put down to the
    // very call that caused it.
    const int presents = pm.backend().presentCount();
    WinSetWindowText(label, std::to_string(ms).c_str());
    if (pm.backend().presentCount() != presents) shownAt.push_back(ms);
  }
  // The last ten changes, 251 to 260, stay unshown, since the next repaint would be due at 300.
  EXPECT_EQ(shownAt, (std::vector<int>{50, 100, 150, 200, 250}));
  // The total over the whole loop is 5 too, so nothing was shown between the changes either.
  EXPECT_EQ(pm.backend().presentCount() - before, 5);
}

TEST_F(FrameTest, OverLongTitlesStayInTheTitleBarAndResizeRedrawsTheDesktop) {
  const std::string title(500, 'T');
  WinSetWindowText(frame, title.c_str());
  // The window keeps the full text; it is cut only when drawn.
  EXPECT_EQ(WinQueryWindowTextLength(frame), 500);
  std::string row = pm.line(0);
  EXPECT_TRUE(row.starts_with("░╔[-]═ TTT")) << row;
  // The title gives way to the buttons at the right end, which must stay whole and in place.
  EXPECT_NE(row.find("TTT ═[v][^]╗░"), std::string::npos) << row;
  pm.backend().setSize(100, 30);
  pm.pump();
  EXPECT_EQ(pm.screen().size(), 30u);
  // The desktop's line moves along with the new bottom row, 29 of 30.
  EXPECT_NE(pm.line(29).find("Ctrl+Esc: Window List "), std::string::npos) << pm.line(29);
  EXPECT_EQ(pm.line(29).find("The screen is smaller"), std::string::npos);
  pm.backend().setSize(60, 20);
  pm.pump();
  // With less than 80 x 25 the bottom row carries the warning, at 60 x 20 in row 19.
  EXPECT_TRUE(pm.line(19).starts_with("The screen is smaller than 80 x 25")) << pm.screenText();
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  SWP swp;
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.cx, 60);
  // Maximizing goes by the present size, 20 rows less the desktop's line, and not by the 25 rows
  // the screen had at the start.
  EXPECT_EQ(swp.cy, 19);
}

// Does for either rendition what FrameTest does for cells. The base depends on Pm, so its members
// need this-> here and in the tests.
template <class Pm>
class FrameInBoth : public DialogTestIn<Pm> {
 protected:
  void SetUp() override {
    DialogTestIn<Pm>::SetUp();
    frame = this->MakeMainWindow(&client);
    WinSetWindowText(frame, "Kesto - v1.3");
    this->pm.pump();
    Log().clear();
  }
  SWP Pos() {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return swp;
  }
  // Guards the checks that read characters from the screen or count on the desktop's line, which
  // the pixel rendition does not have.
  static constexpr bool kCells = std::is_same_v<Pm, HeadlessPm>;
  HWND frame = 0, client = 0;
};
TYPED_TEST_SUITE(FrameInBoth, Renditions, RenditionName);

TYPED_TEST(FrameInBoth, MinimizedFrameIsAnIconWithItsTitleAtTheBottomLeft) {
  // The short name does not hide the namespace: before :: only namespaces, types and templates are
  // looked up, so pm::CellsWide still works.
  auto& pm = this->pm;
  const HWND frame = this->frame;
  // Place, size and minimize come in one call. The icon goes to (0, 0), and the place given is
  // kept for the restore that Enter asks for below.
  WinSetWindowPos(frame, HWND_TOP, pm::CellsWide(1), pm::CellsHigh(1), pm::CellsWide(70), pm::CellsHigh(24),
                  SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_MINIMIZE);
  pm.pump();
  EXPECT_TRUE(this->Pos().fs & SWP_MINIMIZE);
  EXPECT_EQ(this->Pos().x, 0);
  EXPECT_EQ(this->Pos().y, 0);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);
  if constexpr (TestFixture::kCells) {
    EXPECT_NE(pm.line(24).find("Kesto - v1.3"), std::string::npos) << pm.screenText();
    // The icon is two rows high, rows 22 and 23, with the title in row 24 under it.
    EXPECT_NE(pm.line(22).find("/##\\"), std::string::npos) << "the icon above its title";
    EXPECT_EQ(pm.find("File").first, -1) << "no menu bar while minimized";
  }
  // Asks the menu window itself, so that this also holds where there are no characters to search
  // for.
  EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(frame, FID_MENU))) << "no menu bar while minimized";
  pm.key(display::Key::Enter);
  EXPECT_FALSE(this->Pos().fs & SWP_MINIMIZE);
  EXPECT_EQ(this->Pos().cx, pm::CellsWide(70));
  EXPECT_EQ(this->Pos().cy, pm::CellsHigh(24));
  EXPECT_EQ(this->Pos().x, pm::CellsWide(1)) << "restored to the place given with the minimize";
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), this->client);
}

TYPED_TEST(FrameInBoth, DoubleClickOnTheIconRestores) {
  WinSetWindowPos(this->frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  this->pm.pump();
  // Read after the minimize, since the clicks must fall on the icon and not where the frame was.
  const SWP icon = this->Pos();
  // The middle of the icon's lowest line, in the frame's own units with y counted up.
  this->ClickIn(this->frame, icon.cx / 2, 0);
  EXPECT_TRUE(this->Pos().fs & SWP_MINIMIZE) << "a single click only activates";
  this->ClickIn(this->frame, icon.cx / 2, 0, 2);
  EXPECT_FALSE(this->Pos().fs & SWP_MINIMIZE);
}

TYPED_TEST(FrameInBoth, WindowKeysMinimizeMaximizeRestoreAndClose) {
  auto& pm = this->pm;
  struct Step {
    char32_t key;  // F-key number
    USHORT expect;  // SWP flag expected afterwards, 0 for normal
  };
  const Step steps[] = {{9, SWP_MINIMIZE}, {5, 0}, {10, SWP_MAXIMIZE}, {5, 0}};
  for (const Step& s : steps) {
    // Counts on from F1, so 9 gives F9; this needs the function keys to follow each other in the
    // enum. The last flag is Alt.
    pm.key(static_cast<display::Key>(static_cast<int>(display::Key::F1) + s.key - 1), false, false, true);
    // Other flags may be set in fs as well; only these two tell the state, and neither for a
    // normal frame.
    EXPECT_EQ(this->Pos().fs & (SWP_MINIMIZE | SWP_MAXIMIZE), s.expect) << "Alt+F" << static_cast<int>(s.key);
  }
  // The steps ended with a restore, so the frame is maximized once more for the checks of its
  // size.
  pm.key(display::Key::F10, false, false, true);
  EXPECT_EQ(this->Pos().cx, pm::CellsWide(80));
  if constexpr (TestFixture::kCells) {
    EXPECT_EQ(this->Pos().cy, pm::CellsHigh(24)) << "the desktop line stays beside a maximized window";
    EXPECT_NE(pm.line(24).find("Alt+F4: Close"), std::string::npos) << pm.line(24);
  } else {
    EXPECT_EQ(this->Pos().cy, pm::CellsHigh(25)) << "the real desktop's work area";
  }
  pm.key(display::Key::F4, false, false, true);
  EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u);
  // The frame hands the close on to its client, which may thus decide what happens.
  EXPECT_EQ(LogOf({WM_CLOSE})[0].hwnd, this->client);
  EXPECT_TRUE(pm.quitSeen()) << "the client passed WM_CLOSE to default processing";
}

TYPED_TEST(FrameInBoth, WindowListSwitchesAFrameThatWaitsToItsModalDialog) {
  // Ctrl+Esc, Enter on the main window, Esc: the Esc must reach the modal dialog.
  for (display::KeyEvent k : {display::KeyEvent{display::Key::Esc, 0, false, true, false},
                              display::KeyEvent{display::Key::Enter}, display::KeyEvent{display::Key::Esc}}) {
    // All three keys are queued now, because WinDlgBox below returns only after the last of them
    // has done its work.
    this->pm.backend().injectKey(k);
  }
  std::atomic<bool> finished{false};
  // If the Esc went to the wrong window, the modal loop would wait for ever. After 300 waits of 10
  // ms, about three seconds, WM_QUIT ends it and the test fails instead of hanging.
  std::thread watchdog([&finished] {
    for (int i = 0; i < 300 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!finished) WinPostMsg(0, WM_QUIT, MPVOID, MPVOID);
  });
  const USHORT result = WinDlgBox(HWND_DESKTOP, this->client, TestDlgProc, 0, kDialogId, nullptr);
  // The flag lets the thread leave within one wait. It must be joined before the test returns, as
  // destroying a running std::thread ends the program.
  finished = true;
  watchdog.join();
  EXPECT_EQ(result, DID_CANCEL);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), this->frame);
}

TYPED_TEST(FrameInBoth, FocusAndActivationMessagesInOrder) {
  const HWND frame = this->frame, client = this->client;
  HWND other = MakeRecorder(HWND_DESKTOP, WS_VISIBLE | WS_CLIPSIBLINGS, 0, pm::CellsWide(10), pm::CellsHigh(2),
                            pm::CellsWide(20), pm::CellsHigh(5));
  Log().clear();
  WinSetFocus(HWND_DESKTOP, other);
  // The whole order: the old window loses the focus, its frame is deactivated, the new one is
  // activated and then gets the focus. WM_SETFOCUS has the other window first and the flag second,
  // WM_ACTIVATE the reverse.
  const std::vector<Seen> expected = {
      {client, WM_SETFOCUS, other, FALSE},
      {frame, WM_ACTIVATE, FALSE, other},
      {other, WM_ACTIVATE, TRUE, frame},
      {other, WM_SETFOCUS, client, TRUE},
  };
  // The frame's own messages go to the frame procedure, not the recorder: compare what the
  // recorder windows saw.
  std::vector<Seen> seen = LogOf({WM_SETFOCUS, WM_ACTIVATE});
  // Entry 1 is left out because it goes to the frame itself, which is no recorder window.
  const std::vector<Seen> recorderExpected = {expected[0], expected[2], expected[3]};
  EXPECT_EQ(seen, recorderExpected);
  // The active window goes away, so activation must return to the frame and the focus to its
  // client, where it was before.
  WinDestroyWindow(other);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
}

// The window that holds the mouse gets every click, wherever it falls, in its own units, and
// activates nothing; the capture ends when it is let go or its window goes, and a drag of the
// title bar holds the mouse only while the button is down.
TYPED_TEST(FrameInBoth, TheCaptureTakesEveryClickUntilItEnds) {
  auto& pm = this->pm;
  // Stands at columns 72 to 77, right of the frame and clear of it, so a click in the client can
  // reach it only through the capture.
  const HWND other = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 0, pm::CellsWide(72), pm::CellsHigh(2), pm::CellsWide(6),
                                  pm::CellsHigh(3));
  // Makes the frame active for certain, or the later check that the click changed nothing would
  // say little.
  WinSetActiveWindow(HWND_DESKTOP, this->frame);
  // Clicks the same point of the client each time and returns the one button-down message seen.
  // None or several give an empty Seen, which matches no window.
  auto clickClient = [&] {
    Log().clear();
    this->ClickIn(this->client, pm::CellsWide(5), pm::CellsHigh(4));
    const std::vector<Seen> downs = LogOf({WM_BUTTON1DOWN});
    return downs.size() == 1 ? downs[0] : Seen{};
  };
  WinSetCapture(HWND_DESKTOP, other);
  const Seen captured = clickClient();
  ASSERT_EQ(captured.hwnd, other);
  const pm::Rect c = pm::ScreenRect(*pm::Find(this->client)), o = pm::ScreenRect(*pm::Find(other));
  const MPARAM where = reinterpret_cast<MPARAM>(captured.mp1);
  // The point lies left of the window that gets it. In cells that is 2 + 5 - 72 = -65, which reads
  // as 65471 without the cast to SHORT.
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMP(where)), c.x0 + pm::CellsWide(5) - o.x0);
  EXPECT_EQ(static_cast<SHORT>(SHORT2FROMMP(where)), c.y0 + pm::CellsHigh(4) - o.y0);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), this->frame) << "a captured click activates nothing";
  // Naming the desktop lets the mouse go; the next click reaches the client again.
  WinSetCapture(HWND_DESKTOP, HWND_DESKTOP);
  EXPECT_EQ(clickClient().hwnd, this->client);
  WinSetCapture(HWND_DESKTOP, other);
  // Destroyed while it still holds the mouse: the capture must be cleared with it, or clicks would
  // go to a handle that is gone.
  WinDestroyWindow(other);
  EXPECT_EQ(pm::S().capture, 0u);
  EXPECT_EQ(clickClient().hwnd, this->client) << "a window that went holds nothing";

  const pm::Rect title = pm::TitleBarRect(*pm::Find(this->frame));
  const pm::Rect f = pm::ScreenRect(*pm::Find(this->frame));
  // The middle of the title bar, away from the buttons at its ends. The bar's rectangle is
  // relative to the frame, hence the frame's corner is added.
  const int x = f.x0 + (title.x0 + title.x1) / 2;
  // Turns y from counting up to the mouse's counting down.
  const int y = pm::Desktop().cy - 1 - (f.y0 + (title.y0 + title.y1) / 2);
  // Press and release come apart here, so the capture can be read while the button is down.
  pm.press(x, y);
  EXPECT_NE(pm::S().capture, 0u) << "the drag holds the mouse";
  pm.release(x, y);
  EXPECT_EQ(pm::S().capture, 0u) << "and lets it go with the button";
}

}  // namespace
}  // namespace testing_pm
