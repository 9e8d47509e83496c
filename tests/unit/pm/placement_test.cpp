// Where frames go: moved and sized from the keyboard and by every edge of a sizing border,
// never below their minimum size, and always with their title bars on the screen.
#include <gtest/gtest.h>

#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

struct Place {
  int x, y, cx, cy;
  bool operator==(const Place&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ") " << p.cx << " x " << p.cy;
}

class PlacementTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    frame = MakeMainWindow(&client);
  }
  Place PlaceOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
  }
  void Reset() { WinSetWindowPos(frame, 0, 1, 1, 70, 24, SWP_MOVE | SWP_SIZE); }
  void Drag(int x0, int y0, int x1, int y1) {
    display::MouseEvent e;
    e.button = display::MouseButton::Left;
    e.x = x0, e.y = y0;
    pm.backend().injectMouse(e);
    e.action = display::MouseAction::Move;
    e.x = x1, e.y = y1;
    pm.backend().injectMouse(e);
    e.action = display::MouseAction::Release;
    pm.backend().injectMouse(e);
    pm.pump();
  }
  void AltF(int n) { pm.key(static_cast<display::Key>(static_cast<int>(display::Key::F1) + n - 1), false, false, true); }
  HWND frame = 0, client = 0;
};

TEST_F(PlacementTest, KeyboardMovesAndSizesByOneCellAndEscPutsTheFrameBack) {
  pm.charKey(U' ', true);  // Alt+Space, then the ~Move item
  EXPECT_NE(pm.find("Move").first, -1) << pm.screenText();
  EXPECT_NE(pm.find("Alt+F8").first, -1) << "Size";
  pm.charKey(U'm');
  pm.key(display::Key::Right);
  pm.key(display::Key::Down);
  pm.key(display::Key::Enter);
  EXPECT_EQ(PlaceOf(frame), (Place{2, 0, 70, 24}));
  AltF(7);
  pm.key(display::Key::Left);
  pm.key(display::Key::Esc);
  EXPECT_EQ(PlaceOf(frame), (Place{2, 0, 70, 24})) << "Esc puts it back";
  AltF(8);
  pm.key(display::Key::Left);
  pm.key(display::Key::Left);
  pm.key(display::Key::Up);
  pm.key(display::Key::Enter);
  EXPECT_EQ(PlaceOf(frame), (Place{2, 1, 68, 23})) << "the top left corner stays";
  AltF(8);
  for (int i = 0; i < 80; ++i) pm.key(display::Key::Left);
  for (int i = 0; i < 30; ++i) pm.key(display::Key::Up);
  pm.key(display::Key::Enter);
  EXPECT_EQ(PlaceOf(frame).cx, 12) << "the minimum width";
  EXPECT_EQ(PlaceOf(frame).cy, 4) << "the minimum height";
  pm.key(display::Key::F10);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), WinWindowFromID(frame, FID_MENU)) << "the keys work again";
}

// The frame is at (1, 1) 70 x 24: screen columns 1 to 70, rows 0 (title) to 23.
TEST_F(PlacementTest, EveryEdgeAndCornerOfTheSizingBorderSizes) {
  struct Case {
    const char* edge;
    int fromX, fromRow, toX, toRow;
    Place expected;
  };
  const Case cases[] = {
      {"left", 1, 10, 5, 10, {5, 1, 66, 24}},
      {"right", 70, 10, 60, 10, {1, 1, 60, 24}},
      {"bottom", 30, 23, 30, 20, {1, 4, 70, 21}},
      {"bottom left", 1, 23, 3, 21, {3, 3, 68, 22}},
      {"bottom right", 70, 23, 60, 20, {1, 4, 60, 21}},
      {"top left", 1, 0, 5, 3, {5, 1, 66, 21}},
      {"top right", 70, 0, 60, 2, {1, 1, 60, 22}},
      {"right, past the minimum", 70, 10, 2, 10, {1, 1, 12, 24}},
  };
  for (const Case& c : cases) {
    Reset();
    pm.pump();
    Drag(c.fromX, c.fromRow, c.toX, c.toRow);
    EXPECT_EQ(PlaceOf(frame), c.expected) << c.edge;
  }
  Reset();
  pm.pump();
  Drag(30, 0, 30, 5);
  EXPECT_EQ(PlaceOf(frame), (Place{1, -4, 70, 24})) << "the top edge is the title bar: it moves the frame";
}

// The program's placements stay whole on the screen; the user may push a frame partly off
// it, but never its whole title bar.
TEST_F(PlacementTest, PlacedFramesStayOnTheScreenAndTitleBarsInReach) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr);
  const Place size = PlaceOf(dialog);
  WinSetWindowPos(dialog, 0, 10, 20, 0, 0, SWP_MOVE);
  EXPECT_EQ(PlaceOf(dialog), (Place{10, 25 - size.cy, size.cx, size.cy})) << "title on the top row";
  WinSetWindowPos(dialog, 0, 100, -30, 0, 0, SWP_MOVE);
  EXPECT_EQ(PlaceOf(dialog), (Place{80 - size.cx, 0, size.cx, size.cy})) << "in the lower right corner";
  pm.pump();
  const int titleRow = 25 - size.cy;
  Drag(44, titleRow, 44, -5);
  EXPECT_EQ(PlaceOf(dialog).y + size.cy, 25) << "dragged up, it stops at the top";
  Drag(44, 0, 100, 30);
  EXPECT_EQ(PlaceOf(dialog), (Place{72, 1 - size.cy, size.cx, size.cy})) << "its title bar stays in reach";
}

TEST_F(PlacementTest, AfterTheScreenShrinksEveryTitleBarIsOnIt) {
  pm.backend().setSize(132, 43);
  pm.pump();
  WinSetWindowPos(frame, 0, 50, 10, 70, 24, SWP_MOVE | SWP_SIZE);
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr);
  WinSetWindowPos(dialog, 0, 60, 15, 0, 0, SWP_MOVE);
  pm.pump();
  pm.backend().setSize(80, 25);
  pm.pump();
  EXPECT_EQ(PlaceOf(dialog).x - PlaceOf(frame).x, 10) << "the dialog keeps its place over its owner";
  EXPECT_EQ(PlaceOf(dialog).y - PlaceOf(frame).y, 5);
  for (HWND hwnd : {frame, dialog}) {
    const Place p = PlaceOf(hwnd);
    EXPECT_GE(p.x, 0) << p;
    EXPECT_GE(p.y, 0) << p;
    EXPECT_LE(p.x + p.cx, 80) << p;
    EXPECT_LE(p.y + p.cy, 25) << p;
  }
  EXPECT_NE(pm.find("Test Dialog").first, -1) << pm.screenText();
  EXPECT_NE(pm.find("File").first, -1) << "the main window's menu bar";
}

TEST_F(PlacementTest, AMaximizedWindowLeavesTheDesktopLineAndItsKeysWork) {
  AltF(10);
  EXPECT_EQ(PlaceOf(frame), (Place{0, 1, 80, 24}));
  const std::string bottom = pm.line(24);
  EXPECT_NE(bottom.find("Alt+F4: Close"), std::string::npos) << bottom;
  EXPECT_NE(bottom.find("Ctrl+Esc: Window List"), std::string::npos) << bottom;
  Log().clear();
  auto [row, col] = pm.find("Alt+F4: Close");
  pm.click(col, row);
  EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u) << "a click on the hint closes the active window";
}

}  // namespace
}  // namespace testing_pm
