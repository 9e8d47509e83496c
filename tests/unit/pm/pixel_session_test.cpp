// The pixel test fixture: the window system starts in pixels on the headless pixel display,
// ends so that the next fixture starts clean, and passes injected keys and clicks on.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/display/font.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "support/headless.h"
#include "support/pixelheadless.h"
#include "support/sandbox.h"
#include "unit/pm/recorder.h"

namespace testing_pm {
namespace {

// Exercises the pixel rendition from start-up to teardown. One test builds fixtures in successive
// scopes and compares the global metrics they leave; the others inject keys and clicks, or have a
// window paint, and then check the recorder's log or the pixels of the surface. The log and the
// reactions are global, so both are cleared around each input test.
std::vector<USHORT> Kinds(const std::vector<Seen>& seen) {
  std::vector<USHORT> kinds;
  for (const Seen& s : seen) kinds.push_back(s.msg);
  return kinds;
}

TEST(HeadlessPixelPm, StartsInPixelsOfTheBackendAndLeavesNothingForTheCellFixture) {
  const display::BitmapFont* font = display::SystemFont();
  ASSERT_NE(font, nullptr);
  {
    HeadlessPixelPm pm;
    EXPECT_TRUE(pm::SysMetrics().pixels);
    EXPECT_EQ(pm::SysMetrics().charWidth, font->averageWidth());
    EXPECT_EQ(pm::SysMetrics().charHeight, font->height());
    const display::PixelRect screen{0, 0, 80 * font->averageWidth(), 25 * font->height()};
    EXPECT_EQ((display::PixelRect{0, 0, pm::ScreenWidth(), pm::ScreenHeight()}), screen);
    EXPECT_EQ(pm.surface().bounds(), screen);
  }
  {
    HeadlessPixelPm pm(320, 200);
    EXPECT_EQ((display::PixelRect{0, 0, pm::ScreenWidth(), pm::ScreenHeight()}), (display::PixelRect{0, 0, 320, 200}));
  }
  // Both pixel fixtures ended with their scopes, so pixel metrics still visible here would be
  // state that outlived them.
  HeadlessPm cells;
  EXPECT_FALSE(pm::SysMetrics().pixels);
  EXPECT_EQ(pm::S().pixelWidth, 0);
  EXPECT_EQ(cells.screen().size(), 25u);
}

class HeadlessPixelPmInput : public ::testing::Test {
 protected:
  // The member pm is built before SetUp and destroyed after TearDown, so this reset also drops
  // whatever an earlier fixture logged while ending.
  void SetUp() override { ResetLog(); }
  void TearDown() override { ResetLog(); }
  HeadlessPixelPm pm;
};

TEST_F(HeadlessPixelPmInput, KeysReachTheFocusAndClicksTheCapture) {
  const HWND hwnd = MakeRecorder();
  WinSetFocus(HWND_DESKTOP, hwnd);
  // The recorder covers only x 0 to 9 and y 0 to 2, so the clicks below reach it through the
  // capture, not by position.
  WinSetCapture(HWND_DESKTOP, hwnd);
  pm.pump();
  ResetLog();
  // The two bytes C3 A9 are one character, U+00E9, so with Enter three WM_CHAR messages are
  // expected.
  pm.type("a\xc3\xa9");
  pm.key(display::Key::Enter);
  const std::vector<Seen> chars = LogOf({WM_CHAR});
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(SHORT1FROMMP(reinterpret_cast<MPARAM>(chars[0].mp2)), 'a');
  EXPECT_EQ(SHORT1FROMMP(reinterpret_cast<MPARAM>(chars[1].mp2)), 0xE9);
  pm.click(600, 390);
  // A count of 2 gives WM_BUTTON1DBLCLK and an up, with no further WM_BUTTON1DOWN.
  pm.click(3, 4, 2);
  EXPECT_EQ(Kinds(LogOf({WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK})),
            (std::vector<USHORT>{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1UP}));
}

TEST_F(HeadlessPixelPmInput, WritesTheScreenAsPngAndFailsTheTestWhenItCannot) {
  Sandbox box;
  display::PixelSurface read;
  std::string error;
  ASSERT_TRUE(pm.writePng(box.host("screen.png")));
  ASSERT_TRUE(display::ReadPng(box.host("screen.png"), read, error)) << error;
  EXPECT_EQ(read, pm.surface());
  // The macro passes only on exactly one nonfatal failure containing this text, so writePng must
  // report it and also return false.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(pm.writePng(box.host("missing/screen.png"))), "cannot write");
}

constexpr display::Pixel kPainted = display::Rgb(0x12, 0x34, 0x56), kCorner = display::Rgb(255, 0, 0);

// A window of 64 x 48 pixels, 16 from the left and 32 from the bottom, painted in one colour
// with a red top-left corner.
HWND MakePaintedWindow() {
  const HWND hwnd = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 0, 16, 32, 64, 48);
  // The handle is captured by value because the reaction runs after this function has returned.
  Reactions()[{hwnd, WM_PAINT}] = [hwnd](MPARAM, MPARAM) {
    const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    pm::PixelPainter p(hwnd);
    p.fill(0, 0, p.width(), p.height(), kPainted);
    p.fill(0, 0, 4, 4, kCorner);
    WinEndPaint(hps);
    return MRESULT(0);
  };
  return hwnd;
}

TEST_F(HeadlessPixelPmInput, ShowsWhatAWindowPaintedAndClicksItAtItsPixels) {
  const HWND hwnd = MakePaintedWindow();
  WinInvalidateRect(hwnd, nullptr, FALSE);
  const display::PixelSurface shown = pm.surface();
  // Window positions count from the bottom, surface rows from the top: a surface 400 high gives
  // 400 - 32 - 48 = 320.
  const int top = shown.height() - 32 - 48;
  EXPECT_EQ(shown.at(16, top), kCorner);
  EXPECT_EQ(shown.at(19, top + 3), kCorner);
  EXPECT_EQ(shown.at(20, top), kPainted);
  EXPECT_EQ(shown.at(16 + 63, top + 47), kPainted);
  EXPECT_NE(shown.at(16 + 64, top + 47), kPainted);
  EXPECT_NE(shown.at(15, top), kPainted);
  ResetLog();
  // Row top + 47 is the window's lowest, hence y 0 in the message, and x is 26 - 16 = 10.
  pm.click(16 + 10, top + 47);
  const std::vector<Seen> down = LogOf({WM_BUTTON1DOWN});
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].hwnd, hwnd);
  EXPECT_EQ(SHORT1FROMMP(reinterpret_cast<MPARAM>(down[0].mp1)), 10);
  EXPECT_EQ(SHORT2FROMMP(reinterpret_cast<MPARAM>(down[0].mp1)), 0);
}

}  // namespace
}  // namespace testing_pm
