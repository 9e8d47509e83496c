// The window system in pixels: frame parts hit by rectangle (title bar buttons, title bar,
// sizing border and its corners), the caret over the presented screen, windows that draw in
// character cells, and text boxes in either rendition.
#include <gtest/gtest.h>

#include <string>

#include "platform/pm/framegeometry.h"
#include "platform/pm/frametrack.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "support/headless.h"
#include "support/pixelheadless.h"
#include "unit/pm/recorder.h"

namespace testing_pm {
namespace {

using display::Pixel;

constexpr int kX = 40, kY = 40, kCx = 400, kCy = 300;  // the frame, y up from the bottom

// One frame with a recording client on a pixel screen. The message log is shared between tests, so
// it is emptied on both sides of each one, and the pump lets the first messages and painting
// finish before a test looks at the screen.
class PixelFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLog();
    frame = MakeRecordedFrame("Pixels", kX, kY, kCx, kCy, &client);
    pm.pump();
  }
  void TearDown() override { ResetLog(); }

  // Asked afresh on each use, so the helpers below follow the frame after it has been moved, sized
  // or maximized.
  SWP Pos() {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return swp;
  }
  // A point of the frame (y up) as the screen has it (y down).
  int ScreenX(int x) { return Pos().x + x; }
  // Turns the y axis over: on a surface 600 rows high, the frame's bottom row at y 40 is screen
  // row 600 - 1 - 40 = 559.
  int ScreenY(int y) { return pm.surface().height() - 1 - (Pos().y + y); }
  void ClickFrame(int x, int y) { pm.click(ScreenX(x), ScreenY(y)); }
  Pixel AtFrame(int x, int y) { return pm.surface().at(ScreenX(x), ScreenY(y)); }

  HeadlessPixelPm pm;
  HWND frame = 0, client = 0;
};

TEST_F(PixelFrame, LaysOutBorderTitleBarAndClientInPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const int b = m.sizeBorder;
  EXPECT_EQ(pm::BorderWidth(*pm::Find(frame)), b);
  const pm::Rect title = pm::TitleBarRect(*pm::Find(frame));
  EXPECT_EQ(title.x0, b);
  EXPECT_EQ(title.x1, kCx - b);
  EXPECT_EQ(title.y1, kCy - b);
  EXPECT_EQ(title.y0, kCy - b - m.titleBarHeight);
  SWP c{};
  WinQueryWindowPos(client, &c);
  EXPECT_EQ(c.x, b);
  EXPECT_EQ(c.y, b);
  EXPECT_EQ(c.cx, kCx - 2 * b);
  // The title bar lies directly on the client, so the client's height is the frame's less both
  // borders and the title bar.
  EXPECT_EQ(c.cy, title.y0 - b);
  RECTL rcl{0, 0, kCx, kCy};
  // TRUE turns a frame rectangle into its client rectangle. The call with FALSE below goes the
  // other way from that result and must arrive at the full frame size again.
  ASSERT_TRUE(WinCalcFrameRect(frame, &rcl, TRUE));
  EXPECT_EQ(rcl.xLeft, c.x);
  EXPECT_EQ(rcl.yTop - rcl.yBottom, c.cy);
  ASSERT_TRUE(WinCalcFrameRect(frame, &rcl, FALSE));
  EXPECT_EQ(rcl.xRight - rcl.xLeft, kCx);
  EXPECT_EQ(rcl.yTop - rcl.yBottom, kCy);
  const pm::TitleButtons buttons = pm::TitleButtonsOf(*pm::Find(frame));
  EXPECT_EQ(buttons.sysMenu, b);
  EXPECT_EQ(buttons.maximize, kCx - b - m.titleButtonWidth);
  EXPECT_EQ(buttons.minimize, kCx - b - 2 * m.titleButtonWidth);
}

TEST_F(PixelFrame, PaintsTheBorderAndTheActiveThenInactiveTitleBar) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::LookColours& c = m.colours;
  const pm::Rect title = pm::TitleBarRect(*pm::Find(frame));
  // The border is read from the outside in: a dark line, a light one, then the face. On the right
  // side the second pixel from the edge is the shadow, and the innermost pixel is dark again.
  EXPECT_EQ(AtFrame(0, kCy / 2), c.frame);
  EXPECT_EQ(AtFrame(1, kCy / 2), c.light);
  EXPECT_EQ(AtFrame(2, kCy / 2), c.border);
  EXPECT_EQ(AtFrame(kCx - 2, kCy / 2), c.shadow);
  EXPECT_EQ(AtFrame(m.sizeBorder - 1, kCy / 2), c.frame);
  // This point is just right of the system menu button and near the bar's lower edge, clear of the
  // centred title text, so it shows the bare background.
  EXPECT_EQ(AtFrame(m.sizeBorder + m.titleButtonWidth + 4, title.y0 + 3), c.activeTitle);
  // The title's text stands in the middle of the bar, in the title text colour.
  const display::PixelSurface shown = pm.surface();
  int ink = 0;
  for (int x = kCx / 2 - 20; x < kCx / 2 + 20; ++x) {
    for (int y = title.y0; y < title.y1; ++y) ink += shown.at(ScreenX(x), ScreenY(y)) == c.activeTitleText;
  }
  EXPECT_GT(ink, 20);
  // The other window starts at x 500 and the frame ends at 439, so it takes the activation without
  // covering the pixels that are read.
  const HWND other = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 0, 500, 10, 60, 40);
  WinSetActiveWindow(HWND_DESKTOP, other);
  pm.pump();
  EXPECT_EQ(AtFrame(m.sizeBorder + m.titleButtonWidth + 4, title.y0 + 3), c.inactiveTitle);
}

TEST_F(PixelFrame, TitleBarButtonsAreHitByTheirRectangles) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::TitleButtons b = pm::TitleButtonsOf(*pm::Find(frame));
  const pm::Rect title = pm::TitleBarRect(*pm::Find(frame));
  const int y = title.y0 + 2, w = m.titleButtonWidth;
  // The button's last column; after maximizing, its first column and the bar's top row are tried,
  // so both ends of the rectangle are covered.
  ClickFrame(b.maximize + w - 1, y);
  ASSERT_TRUE(Pos().fs & SWP_MAXIMIZE);
  EXPECT_EQ(Pos().y, 0) << "the desktop's work area, which the headless screen fills";
  EXPECT_EQ(Pos().cx, pm.surface().width());
  EXPECT_EQ(Pos().cy, pm.surface().height());
  // The maximized frame has a new size, so the title bar and the buttons have to be worked out
  // again. The y1 edge is exclusive, which makes y1 - 1 the topmost row.
  const pm::Rect maxTitle = pm::TitleBarRect(*pm::Find(frame));
  ClickFrame(pm::TitleButtonsOf(*pm::Find(frame)).maximize, maxTitle.y1 - 1);
  ASSERT_FALSE(Pos().fs & SWP_MAXIMIZE);
  EXPECT_EQ(Pos().cx, kCx);
  ClickFrame(b.minimize - 1, y);
  EXPECT_FALSE(Pos().fs & SWP_MINIMIZE) << "just left of the button is the title bar";
  ClickFrame(b.minimize, y);
  ASSERT_TRUE(Pos().fs & SWP_MINIMIZE);
  EXPECT_EQ(Pos().cx, m.iconSlotWidth);
  // The button places in b and y were taken at the original size, so they hold again only once the
  // frame is restored.
  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE);
  pm.pump();
  ClickFrame(b.sysMenu + w / 2, y);
  const pm::Window* focus = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->className, pm::kPopupClass);
  // Screen rectangles have y up, so the menu's y1 is its top edge, and it must meet the lower edge
  // of the title bar.
  EXPECT_EQ(pm::ScreenRect(*focus).y1, Pos().y + title.y0) << "the system menu opens below the title bar";
}

TEST_F(PixelFrame, SizingBorderEdgesAndCornersByPixel) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // A corner reaches this far along both of its sides. If reach were 24, x 23 on the bottom edge
  // would size left and bottom, and x 24 the bottom alone; on the right edge the corner would
  // begin at y 276, with 275 still plain edge.
  const int b = m.sizeBorder, reach = b + m.titleBarHeight;
  const struct {
    int x, y, edges;
  } cases[] = {
      {0, kCy / 2, pm::kEdgeLeft},
      {b - 1, kCy / 2, pm::kEdgeLeft},
      {b, kCy / 2, 0},
      {kCx - 1, kCy / 2, pm::kEdgeRight},
      {kCx / 2, kCy - 1, pm::kEdgeTop},
      {kCx / 2, kCy - b - 1, 0},  // the title bar
      {kCx / 2, 0, pm::kEdgeBottom},
      {0, 0, pm::kEdgeLeft | pm::kEdgeBottom},
      {reach - 1, 1, pm::kEdgeLeft | pm::kEdgeBottom},
      {reach, 1, pm::kEdgeBottom},
      {kCx - 1, kCy - reach, pm::kEdgeRight | pm::kEdgeTop},
      {kCx - 1, kCy - reach - 1, pm::kEdgeRight},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pm::SizeEdgesAt(*pm::Find(frame), c.x, c.y), c.edges) << c.x << "," << c.y;
  }
}

TEST_F(PixelFrame, DraggingTheTitleMovesAndTheCornerSizesByPixels) {
  const pm::Rect title = pm::TitleBarRect(*pm::Find(frame));
  // Screen rows run down and window positions up, so 5 rows down takes y from 40 to 35, while 37
  // to the right takes x from 40 to 77.
  pm.drag(ScreenX(kCx / 2), ScreenY(title.y0 + 4), ScreenX(kCx / 2) + 37, ScreenY(title.y0 + 4) + 5);
  EXPECT_EQ(Pos().x, kX + 37);
  EXPECT_EQ(Pos().y, kY - 5);
  EXPECT_EQ(Pos().cx, kCx);
  // The bottom right corner goes 50 left and 30 up. The height falls from 300 to 270 and y rises
  // from 35 to 65, so the top stays at 335.
  pm.drag(ScreenX(kCx - 1), ScreenY(0), ScreenX(kCx - 1) - 50, ScreenY(0) - 30);
  EXPECT_EQ(Pos().cx, kCx - 50);
  EXPECT_EQ(Pos().cy, kCy - 30);
  EXPECT_EQ(Pos().y + Pos().cy, kY - 5 + kCy) << "the top edge stays";
}

TEST_F(PixelFrame, KeysMoveAndSizeTheFrameByCharacterCells) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // Alt+F7 starts moving with the keys, each arrow shifts the frame by one character cell, and
  // Enter ends the mode. Alt+F8 below does the same for sizing.
  pm.key(display::Key::F7, false, false, true);
  pm.key(display::Key::Right);
  pm.key(display::Key::Up);
  pm.key(display::Key::Enter);
  EXPECT_EQ(Pos().x, kX + m.charWidth);
  EXPECT_EQ(Pos().y, kY + m.charHeight);
  pm.key(display::Key::F8, false, false, true);
  // Enough presses to reach the least width; those beyond it must not make the frame any narrower
  // than minFrameCx.
  for (int i = 0; i < 40; ++i) pm.key(display::Key::Left);
  pm.key(display::Key::Enter);
  EXPECT_EQ(Pos().cx, m.minFrameCx);
}

TEST_F(PixelFrame, TheCaretIsLaidOverThePresentedScreenAndLeavesNothingWhenItMoves) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // The focus is settled and painted before the reference pictures are taken, so that the caret is
  // the one difference between before and with.
  WinSetFocus(HWND_DESKTOP, client);
  pm.pump();
  const pm::Rect r = pm::ScreenRect(*pm::Find(client));
  const int height = pm.surface().height();
  const display::PixelSurface before = pm.surface();
  const display::PixelSurface frameBefore = pm.window(frame);
  WinCreateCursor(client, 10, 20);
  const display::PixelSurface with = pm.surface();
  const int x = r.x0 + 10, y = height - (r.y0 + 20);  // one below the caret's bottom row
  for (int dy = 1; dy <= m.charHeight; ++dy) {
    // The caret inverts what lies under it, two pixels wide and one character high. The third
    // column and the row below must keep their colours.
    EXPECT_EQ(with.at(x, y - dy), before.at(x, y - dy) ^ 0xFFFFFF) << dy;
    EXPECT_EQ(with.at(x + 1, y - dy), before.at(x + 1, y - dy) ^ 0xFFFFFF) << dy;
  }
  EXPECT_EQ(with.at(x + 2, y - 1), before.at(x + 2, y - 1));
  EXPECT_EQ(with.at(x, y), before.at(x, y));
  EXPECT_EQ(pm::S().surfaces.at(frame).pixels, frameBefore) << "the window system's own surface holds no caret";
  // Creating the cursor again in the same window moves it, and the old place must show its former
  // pixels.
  WinCreateCursor(client, 50, 20);
  EXPECT_EQ(pm.surface().at(x, y - 1), before.at(x, y - 1));
  WinDestroyCursor(client);
  // With the caret gone the whole screen is compared, which would also catch a leftover outside
  // the points tried above.
  EXPECT_EQ(pm.surface(), before);
}

TEST(TextBox, MeasuresInTheUnitsOfTheWindow) {
  const char* text = "1,234 K";
  // TXTBOX_CONCAT is the point where following text would start, so its x is the advance width of
  // the string: its 7 characters in cells, and its pixel width in the system font otherwise.
  auto measure = [text](HWND hwnd) {
    POINTL box[TXTBOX_COUNT];
    HPS hps = WinGetPS(hwnd);
    EXPECT_TRUE(GpiQueryTextBox(hps, 7, text, TXTBOX_COUNT, box));
    WinReleasePS(hps);
    return box[TXTBOX_CONCAT].x;
  };
  {
    // The inner scope ends the cell window system before the pixel one is made, so the two do not
    // exist at once.
    HeadlessPm cells;
    EXPECT_EQ(measure(MakeRecorder()), 7);
  }
  HeadlessPixelPm pixels;
  EXPECT_EQ(measure(MakeRecorder()), pm::TextPixels(text));
  // With no presentation space the call must fail before it writes, as there is no array to write
  // to.
  EXPECT_FALSE(GpiQueryTextBox(0, 7, text, TXTBOX_COUNT, nullptr));
}

}  // namespace
}  // namespace testing_pm
