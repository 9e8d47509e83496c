// Where frames go: moved and sized from the keyboard and by every edge of a sizing border,
// never below their minimum size, and always with their title bars on the screen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/pm/framegeometry.h"
#include "platform/pm/windows.h"
#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

// Moves and sizes frames by keys, mouse drags and program calls, then reads the resulting position
// back as a Place and compares it with the expected one. The fixture makes a main window for each
// test and wraps the input steps. Typed tests run in cells and in pixels and give their numbers
// through CellsWide and CellsHigh; the table of edges runs in cells alone. Window positions count
// y up from the bottom of the screen, while mouse events count down from the top, so the two run
// in opposite directions.
struct Place {
  int x, y, cx, cy;
  bool operator==(const Place&) const = default;
};
// GoogleTest finds this operator through the namespace of Place and prints both places when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "(" << p.x << ", " << p.y << ") " << p.cx << " x " << p.cy;
}

template <class Pm>
class PlacementIn : public DialogTestIn<Pm> {
 protected:
  void SetUp() override {
    DialogTestIn<Pm>::SetUp();
    frame = this->MakeMainWindow(&client);
  }
  Place PlaceOf(HWND hwnd) {
    SWP swp{};
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
  }
  void Reset() { WinSetWindowPos(frame, 0, 1, 1, 70, 24, SWP_MOVE | SWP_SIZE); }
  void AltF(int n) {
    this->pm.key(static_cast<display::Key>(static_cast<int>(display::Key::F1) + n - 1), false, false, true);
  }
  // A place given in character cells, in the rendition's units.
  static Place Cells(int x, int y, int cx, int cy) {
    return {pm::CellsWide(x), pm::CellsHigh(y), pm::CellsWide(cx), pm::CellsHigh(cy)};
  }
  static constexpr bool kCells = std::is_same_v<Pm, HeadlessPm>;
  HWND frame = 0, client = 0;
};

using PlacementTest = PlacementIn<HeadlessPm>;
template <class Pm>
using PlacementInBoth = PlacementIn<Pm>;
TYPED_TEST_SUITE(PlacementInBoth, Renditions, RenditionName);

TYPED_TEST(PlacementInBoth, KeyboardMovesAndSizesByOneCellAndEscPutsTheFrameBack) {
  auto& pm = this->pm;
  const HWND frame = this->frame;
  pm.charKey(U' ', true);  // Alt+Space, then the ~Move item
  if constexpr (TestFixture::kCells) {
    EXPECT_NE(pm.find("Move").first, -1) << pm.screenText();
    EXPECT_NE(pm.find("Alt+F8").first, -1) << "Size";
  }
  EXPECT_EQ(pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE))->className, pm::kPopupClass) << "the system menu";
  pm.charKey(U'm');
  pm.key(display::Key::Right);
  pm.key(display::Key::Down);
  pm.key(display::Key::Enter);
  // Right adds one to x, and Down takes one from y because y grows upwards: (1, 1) becomes (2, 0).
  EXPECT_EQ(this->PlaceOf(frame), TestFixture::Cells(2, 0, 70, 24));
  this->AltF(7);
  pm.key(display::Key::Left);
  pm.key(display::Key::Esc);
  EXPECT_EQ(this->PlaceOf(frame), TestFixture::Cells(2, 0, 70, 24)) << "Esc puts it back";
  this->AltF(8);
  pm.key(display::Key::Left);
  pm.key(display::Key::Left);
  pm.key(display::Key::Up);
  pm.key(display::Key::Enter);
  // Two steps left take the width from 70 to 68. One step up raises the bottom edge, so y goes
  // from 0 to 1 and the height from 24 to 23; the top stays at 24.
  EXPECT_EQ(this->PlaceOf(frame), TestFixture::Cells(2, 1, 68, 23)) << "the top left corner stays";
  this->AltF(8);
  // More steps than the frame can shrink: 56 columns lead from 68 to 12 and 19 rows from 23 to 4,
  // and the rest must have no effect.
  for (int i = 0; i < 80; ++i) pm.key(display::Key::Left);
  for (int i = 0; i < 30; ++i) pm.key(display::Key::Up);
  pm.key(display::Key::Enter);
  EXPECT_EQ(this->PlaceOf(frame).cx, pm::CellsWide(12)) << "the minimum width";
  EXPECT_EQ(this->PlaceOf(frame).cy, pm::CellsHigh(4)) << "the minimum height";
  this->AltF(7);
  for (int i = 0; i < 100; ++i) pm.key(display::Key::Left);
  for (int i = 0; i < 40; ++i) pm.key(display::Key::Down);
  pm.key(display::Key::Enter);
  const Place pushed = this->PlaceOf(frame);
  // With the minimum size of 12 x 4 cells this is x = -4 and y = -3: the last 8 columns and the
  // top row remain visible.
  EXPECT_EQ(pushed.x, pm::CellsWide(8) - pushed.cx) << "a grip of the title bar stays on the screen";
  EXPECT_EQ(pushed.y, pm::CellsHigh(1) - pushed.cy) << "and its top line";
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
    pm.drag(c.fromX, c.fromRow, c.toX, c.toRow);
    EXPECT_EQ(PlaceOf(frame), c.expected) << c.edge;
  }
  Reset();
  pm.pump();
  pm.drag(30, 0, 30, 5);
  EXPECT_EQ(PlaceOf(frame), (Place{1, -4, 70, 24})) << "the top edge is the title bar: it moves the frame";
}

// The program's placements stay whole on the screen; the user may push a frame partly off
// it, but never its whole title bar.
TYPED_TEST(PlacementInBoth, PlacedFramesStayOnTheScreenAndTitleBarsInReach) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, this->client, TestDlgProc, 0, kDialogId, nullptr);
  const Place size = this->PlaceOf(dialog);
  const int width = pm::CellsWide(80), height = pm::CellsHigh(25);
  WinSetWindowPos(dialog, 0, pm::CellsWide(10), pm::CellsHigh(20), 0, 0, SWP_MOVE);
  EXPECT_EQ(this->PlaceOf(dialog), (Place{pm::CellsWide(10), height - size.cy, size.cx, size.cy}))
      << "title on the top row";
  WinSetWindowPos(dialog, 0, pm::CellsWide(100), pm::CellsHigh(-30), 0, 0, SWP_MOVE);
  EXPECT_EQ(this->PlaceOf(dialog), (Place{width - size.cx, 0, size.cx, size.cy})) << "in the lower right corner";
  this->pm.pump();
  // The middle of the title bar, on the screen.
  auto title = [&] {
    const pm::Rect r = pm::ScreenRect(*pm::Find(dialog));
    const pm::Rect t = pm::TitleBarRect(*pm::Find(dialog));
    return std::pair{r.x0 + (t.x0 + t.x1) / 2, height - 1 - (r.y0 + (t.y0 + t.y1) / 2)};
  };
  auto [x, y] = title();
  this->pm.drag(x, y, x, -pm::CellsHigh(5));
  EXPECT_EQ(this->PlaceOf(dialog).y + size.cy, height) << "dragged up, it stops at the top";
  std::tie(x, y) = title();
  this->pm.drag(x, y, x + pm::CellsWide(56), y + pm::CellsHigh(30));
  EXPECT_EQ(this->PlaceOf(dialog), (Place{width - pm::CellsWide(8), pm::CellsHigh(1) - size.cy, size.cx, size.cy}))
      << "its title bar stays in reach";
}

TYPED_TEST(PlacementInBoth, AfterTheScreenShrinksEveryTitleBarIsOnIt) {
  auto& pm = this->pm;
  const HWND frame = this->frame;
  pm.backend().setSize(pm::CellsWide(132), pm::CellsHigh(43));
  pm.pump();
  // The right edge is at column 120 and the top at 34, which fits 132 x 43 but not 80 x 25, so the
  // later shrinking must move the frame.
  const Place at = TestFixture::Cells(50, 10, 70, 24);
  WinSetWindowPos(frame, 0, at.x, at.y, at.cx, at.cy, SWP_MOVE | SWP_SIZE);
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, this->client, TestDlgProc, 0, kDialogId, nullptr);
  WinSetWindowPos(dialog, 0, pm::CellsWide(60), pm::CellsHigh(15), 0, 0, SWP_MOVE);
  pm.pump();
  pm.backend().setSize(pm::CellsWide(80), pm::CellsHigh(25));
  pm.pump();
  EXPECT_EQ(this->PlaceOf(dialog).x - this->PlaceOf(frame).x, pm::CellsWide(10))
      << "the dialog keeps its place over its owner";
  EXPECT_EQ(this->PlaceOf(dialog).y - this->PlaceOf(frame).y, pm::CellsHigh(5));
  for (HWND hwnd : {frame, dialog}) {
    const Place p = this->PlaceOf(hwnd);
    EXPECT_GE(p.x, 0) << p;
    EXPECT_GE(p.y, 0) << p;
    EXPECT_LE(p.x + p.cx, pm::CellsWide(80)) << p;
    EXPECT_LE(p.y + p.cy, pm::CellsHigh(25)) << p;
    const pm::Rect title = pm::TitleBarRect(*pm::Find(hwnd));
    EXPECT_LE(p.y + title.y1, pm::CellsHigh(25)) << "the title bar on the screen";
  }
  if constexpr (TestFixture::kCells) {
    EXPECT_NE(pm.find("Test Dialog").first, -1) << pm.screenText();
    EXPECT_NE(pm.find("File").first, -1) << "the main window's menu bar";
  }
}

// A round of screen sizes that ends where it began leaves every frame where it was: the program's
// frames placed again by their rules (the main window by its top left corner, a dialog centred
// on its owner), a frame the user moved where the user left it, each kept on the screen meanwhile.
TYPED_TEST(PlacementInBoth, ARoundOfScreenSizesLeavesEveryFrameWhereItWas) {
  auto& pm = this->pm;
  const HWND frame = this->frame;
  auto size = [&pm](int columns, int rows) {
    pm.backend().setSize(pm::CellsWide(columns), pm::CellsHigh(rows));
    pm.pump();
  };
  size(132, 43);
  // As the program places its main window: one column in, its top on the top row.
  const Place main = TestFixture::Cells(1, 43 - 24, 70, 24);
  WinSetWindowPos(frame, 0, main.x, main.y, main.cx, main.cy, SWP_MOVE | SWP_SIZE);
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, this->client, TestDlgProc, 0, kDialogId, nullptr);
  const Place d = this->PlaceOf(dialog);
  const int dx = (main.cx - d.cx) / 2, dy = (main.cy - d.cy) / 2;
  WinSetWindowPos(dialog, 0, main.x + dx, main.y + dy, 0, 0, SWP_MOVE);
  const HWND moved = WinLoadDlg(HWND_DESKTOP, this->client, TestDlgProc, 0, kDialogId, nullptr);
  WinSetActiveWindow(HWND_DESKTOP, moved);
  this->AltF(7);
  for (int i = 0; i < 3; ++i) pm.key(display::Key::Right);
  pm.key(display::Key::Enter);
  const Place user = this->PlaceOf(moved);
  const int fromTop = pm::CellsHigh(43) - (user.y + user.cy);

  size(80, 25);
  const Place mainAt = TestFixture::Cells(1, 1, 70, 24);
  const Place dialogAt{mainAt.x + dx, mainAt.y + dy, d.cx, d.cy};
  const Place userAt{user.x, pm::CellsHigh(25) - fromTop - user.cy, user.cx, user.cy};
  EXPECT_EQ(this->PlaceOf(frame), mainAt) << "at the top, the desktop line free";
  EXPECT_EQ(this->PlaceOf(dialog), dialogAt) << "centred on the main window";
  EXPECT_EQ(this->PlaceOf(moved), userAt) << "where the user left it, from the top left";
  for (auto [columns, rows] : {std::pair{60, 20}, std::pair{100, 30}, std::pair{12, 6}, std::pair{80, 25}}) {
    size(columns, rows);
    const int width = pm::CellsWide(columns), height = pm::CellsHigh(rows);
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    for (HWND hwnd : {frame, dialog, moved}) {
      const Place p = this->PlaceOf(hwnd);
      EXPECT_LE(p.y + p.cy, height) << "the title bar on the screen " << p;
      EXPECT_GE(p.y + p.cy, pm::CellsHigh(1)) << p;
      if (hwnd != moved) {
        EXPECT_TRUE(p.x >= 0 && (p.x + p.cx <= width || p.x == 0)) << "as much as fits " << p;
      }
    }
  }
  EXPECT_EQ(this->PlaceOf(frame), mainAt);
  EXPECT_EQ(this->PlaceOf(dialog), dialogAt);
  EXPECT_EQ(this->PlaceOf(moved), userAt);

  // While it is an icon, the main window's own place follows the screen as well.
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  size(132, 43);
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE);
  EXPECT_EQ(this->PlaceOf(frame), main) << "restored at its place on the larger screen";
}

// In cells the desktop's bottom line stays beside a maximized window, its hints at work; in
// pixels the desktop is the real one and a maximized window fills its work area.
TYPED_TEST(PlacementInBoth, AMaximizedWindowLeavesTheDesktopLineAndItsKeysWork) {
  auto& pm = this->pm;
  this->AltF(10);
  if constexpr (TestFixture::kCells) {
    EXPECT_EQ(this->PlaceOf(this->frame), TestFixture::Cells(0, 1, 80, 24));
    const std::string bottom = pm.line(24);
    EXPECT_NE(bottom.find("Alt+F4: Close"), std::string::npos) << bottom;
    EXPECT_NE(bottom.find("Ctrl+Esc: Window List"), std::string::npos) << bottom;
    Log().clear();
    const auto [row, column] = pm.find("Alt+F4: Close");
    pm.click(column + 2, row);
    EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u) << "a click on the hint closes the active window";
  } else {
    EXPECT_EQ(this->PlaceOf(this->frame), TestFixture::Cells(0, 0, 80, 25));
  }
}

}  // namespace
}  // namespace testing_pm
