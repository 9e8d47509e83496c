// List boxes drawn in pixels, driven through the screen's mouse: the rows and the parts of the
// scroll bar under the pointer, the thumb dragged with the mouse held, the wheel; and what the
// painter shows of the selection, the focus and the scroll bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "platform/pmwin.h"
#include "support/pixelheadless.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr USHORT kList = 7;
constexpr pm::Pixel kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kDarkBlue = 0x000080;

// The list: 200 by 115 pixels. Inside its 2-pixel border, six rows of 18 pixels (the font's 16
// and two) and three left over; the scroll bar the 16 pixels at the right, its arrows 15
// pixels square with a line between each and the trough (y 18 to 96).
constexpr int kCx = 200, kCy = 115, kRowHeight = 18, kRows = 6;
constexpr int kBarX = 190;  // the middle of the scroll bar
constexpr int kTroughTop = 18, kTroughBottom = 97;

int RowMiddle(int row) { return 2 + row * kRowHeight + kRowHeight / 2; }

std::vector<USHORT> enters;

MRESULT OwnerProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == LN_ENTER) enters.push_back(SHORT1FROMMP(mp1));
  if (msg == WM_CONTROL) return MRFROMSHORT(0);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct Step {
  enum Kind { kClick, kDouble, kPress, kMove, kRelease, kWheelDown, kWheelUp } kind;
  int x, y;
  bool shift = false, ctrl = false;
};

class PixelListTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pm_ = std::make_unique<testing_pm::HeadlessPixelPm>(kScreenWidth, kScreenHeight);
    WinRegisterClass(pm_->hab(), "ListOwner", OwnerProc, 0, 0);
  }
  static void TearDownTestSuite() { pm_.reset(); }
  void SetUp() override {
    ASSERT_EQ(pm::SysMetrics().charHeight, 16) << "the system font is 8 x 16";
    owner_ = WinCreateWindow(HWND_DESKTOP, "ListOwner", "", WS_VISIBLE, 0, 0, kScreenWidth,
                             kScreenHeight, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(owner_, NULLHANDLE);
    enters.clear();
  }
  void TearDown() override { WinDestroyWindow(owner_); }

  // Entries "entry 0", "entry 1", ...; the list's top-left at (20, 20) of the screen.
  HWND MakeList(ULONG style, int entries) {
    const HWND list = WinCreateWindow(owner_, WC_LISTBOX, "", style | WS_VISIBLE | WS_TABSTOP, 20,
                                      kScreenHeight - 20 - kCy, kCx, kCy, owner_, HWND_TOP, kList,
                                      nullptr, nullptr);
    EXPECT_NE(list, NULLHANDLE);
    for (int i = 0; i < entries; ++i) {
      const std::string text = "entry " + std::to_string(i);
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
    }
    pm_->pump();
    return list;
  }

  static LONG Top(HWND list) {
    return static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, MPVOID, MPVOID)));
  }
  static std::vector<LONG> Selection(HWND list) {
    std::vector<LONG> chain;
    for (auto i = static_cast<SHORT>(
             SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
         i != LIT_NONE; i = static_cast<SHORT>(SHORT1FROMMR(
                            WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), MPVOID))))
      chain.push_back(i);
    return chain;
  }

  // The pixel at (x, y) of the list, from its top-left.
  static pm::Pixel At(int x, int y) { return pm_->surface().at(20 + x, 20 + y); }
  // The first row's text area, read from one copy of the screen.
  static std::vector<pm::Pixel> RowPixels() {
    const display::PixelSurface s = pm_->surface();
    std::vector<pm::Pixel> pixels;
    for (int y = 2; y < 2 + kRowHeight; ++y) {
      for (int x = 2; x < 182; ++x) pixels.push_back(s.at(22 + x, 22 + y));
    }
    return pixels;
  }
  static int Count(int x, int y, int cx, int cy, pm::Pixel colour) {
    const display::PixelSurface s = pm_->surface();
    int n = 0;
    for (int row = y; row < y + cy; ++row) {
      for (int col = x; col < x + cx; ++col) n += s.at(20 + col, 20 + row) == colour ? 1 : 0;
    }
    return n;
  }
  // The rows of the trough where the thumb's light left edge stands: all of the thumb but its
  // dark outline and its shadow below.
  static std::pair<int, int> Thumb() {
    std::pair<int, int> span{-1, -1};
    for (int y = kTroughTop; y < kTroughBottom; ++y) {
      if (At(kBarX - 7, y) != kWhite) continue;
      if (span.first < 0) span.first = y;
      span.second = y;
    }
    return span;
  }

  // A step at (x, y) of the list, from its top-left, y down.
  static void Do(const Step& s) {
    const int x = 20 + s.x, y = 20 + s.y;
    switch (s.kind) {
      case Step::kClick:
      case Step::kDouble:
        pm_->click(x, y, 1, {s.shift, s.ctrl});
        if (s.kind == Step::kDouble) pm_->click(x, y, 2);
        return;
      case Step::kPress:
        return pm_->press(x, y);
      case Step::kMove:
        return pm_->moveTo(x, y);
      case Step::kRelease:
        return pm_->release(x, y);
      case Step::kWheelDown:
        return pm_->wheel(x, y, display::MouseButton::WheelDown);
      case Step::kWheelUp:
        return pm_->wheel(x, y, display::MouseButton::WheelUp);
    }
  }

  static inline std::unique_ptr<testing_pm::HeadlessPixelPm> pm_;
  HWND owner_ = NULLHANDLE;
};

// 100 entries with the view at entry 10: the thumb is 15 pixels at 7 of its 64 of travel, so
// from y 25 to 39.
TEST_F(PixelListTest, HitTestsInPixels) {
  struct Case {
    const char* name;
    ULONG style;
    std::vector<Step> steps;
    LONG top;
    std::vector<LONG> selection;
    size_t enters;
  } cases[] = {
      {"first row", 0, {{Step::kClick, 40, RowMiddle(0)}}, 10, {10}, 0},
      {"third row, its top pixel", 0, {{Step::kClick, 5, 2 + 2 * kRowHeight}}, 10, {12}, 0},
      {"last row, its bottom pixel", 0, {{Step::kClick, 170, 1 + kRows * kRowHeight}}, 10, {15}, 0},
      {"below the last whole row", 0, {{Step::kClick, 40, 3 + kRows * kRowHeight}}, 10, {}, 0},
      {"the border", 0, {{Step::kClick, 0, RowMiddle(1)}}, 10, {}, 0},
      {"double click enters", 0, {{Step::kDouble, 40, RowMiddle(1)}}, 10, {11}, 1},
      {"up arrow", 0, {{Step::kClick, kBarX, 8}}, 9, {}, 0},
      {"down arrow, twice quickly", 0, {{Step::kDouble, kBarX, kCy - 8}}, 12, {}, 0},
      {"trough above the thumb", 0, {{Step::kClick, kBarX, 20}}, 5, {}, 0},
      {"trough below the thumb", 0, {{Step::kClick, kBarX, 80}}, 15, {}, 0},
      {"thumb dragged to the end",
       0,
       {{Step::kPress, kBarX, 30},
        {Step::kMove, kBarX, 60},
        {Step::kMove, 400, 300},
        {Step::kRelease, 400, 300}},
       94,
       {},
       0},
      {"thumb dragged above the list",
       0,
       {{Step::kPress, kBarX, 30}, {Step::kMove, kBarX, -50}, {Step::kRelease, 0, 0}},
       0,
       {},
       0},
      {"thumb dragged half way",
       0,
       {{Step::kPress, kBarX, 30}, {Step::kMove, 10, 55}, {Step::kRelease, 10, 55}},
       47,
       {},
       0},
      {"after the drag the mouse is free",
       0,
       {{Step::kPress, kBarX, 30},
        {Step::kRelease, kBarX, 30},
        {Step::kMove, kBarX, 90},
        {Step::kClick, 40, RowMiddle(0)}},
       10,
       {10},
       0},
      {"wheel down a notch", 0, {{Step::kWheelDown, 40, RowMiddle(0)}}, 13, {}, 0},
      {"wheel up over the scroll bar", 0, {{Step::kWheelUp, kBarX, 60}}, 7, {}, 0},
      {"multiple: clicks toggle, shift and ctrl alike",
       LS_MULTIPLESEL,
       {{Step::kClick, 40, RowMiddle(0)},
        {Step::kClick, 40, RowMiddle(2), true},
        {Step::kClick, 40, RowMiddle(4), false, true},
        {Step::kClick, 40, RowMiddle(0)}},
       10,
       {12, 14},
       0},
      {"multiple: a double click toggles once and enters",
       LS_MULTIPLESEL,
       {{Step::kDouble, 40, RowMiddle(3)}},
       10,
       {13},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND list = MakeList(c.style, 100);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(10), MPVOID);
    pm_->pump();
    ASSERT_EQ(Thumb(), (std::pair{26, 37}));
    for (const Step& s : c.steps) Do(s);
    EXPECT_EQ(Top(list), c.top);
    EXPECT_EQ(Selection(list), c.selection);
    EXPECT_EQ(enters.size(), c.enters);
    EXPECT_EQ(pm::S().capture, NULLHANDLE) << "the mouse is let go";
    if (!c.selection.empty()) {
      EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), list);
    }
    enters.clear();
    WinDestroyWindow(list);
  }
}

// The thumb's length is the share of the list that shows; at the end of the list it reaches
// the trough's bottom; with nothing to scroll there is none and the arrows are grey.
TEST_F(PixelListTest, ThumbSizedByWhatShows) {
  struct Case {
    int entries;
    LONG top;
    std::pair<int, int> thumb;
    pm::Pixel arrows;
  } cases[] = {
      {3, 0, {-1, -1}, kGrey},    {12, 0, {18, 55}, kBlack},         {24, 0, {18, 35}, kBlack},
      {24, 18, {78, 95}, kBlack}, {100000, 50000, {51, 62}, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    const HWND list = MakeList(0, c.entries);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(c.top), MPVOID);
    EXPECT_EQ(Thumb(), c.thumb);
    EXPECT_EQ(Count(kBarX - 3, 6, 7, 6, c.arrows), 16) << "the up arrow: 1 + 3 + 5 + 7 pixels";
    EXPECT_EQ(At(kBarX - 8, RowMiddle(2)), kBlack) << "the line between the rows and the bar";
    WinDestroyWindow(list);
  }
}

// Selected rows in dark blue with white text, the others white with black text; the dotted
// focus mark around the cursor's row while the list has the focus, and no caret.
TEST_F(PixelListTest, SelectionAndFocusMark) {
  const HWND list = MakeList(LS_MULTIPLESEL, 10);
  for (SHORT i : {1, 2}) WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(i), MPFROMSHORT(TRUE));
  const auto row = [](int r) { return std::pair{2 + r * kRowHeight, kRowHeight}; };
  for (int r : {0, 3}) {
    EXPECT_EQ(Count(2, row(r).first, 180, row(r).second, kDarkBlue), 0);
    EXPECT_GT(Count(4, row(r).first, 60, row(r).second, kBlack), 100) << "black text";
  }
  for (int r : {1, 2}) {
    EXPECT_GT(Count(2, row(r).first, 180, row(r).second, kDarkBlue), 180 * 18 - 300);
    EXPECT_GT(Count(4, row(r).first, 60, row(r).second, kWhite), 100) << "white text";
    EXPECT_EQ(Count(4, row(r).first, 60, row(r).second, kBlack), 0);
  }
  const auto topLine = [&](int r) { return Count(2, row(r).first, 180, 1, kBlack); };
  EXPECT_EQ(topLine(3), 0);
  WinSetFocus(HWND_DESKTOP, list);
  ASSERT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), list);
  // Selecting entry 2 put the cursor there.
  WinSendMsg(list, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_DOWN));
  EXPECT_EQ(topLine(3), 91) << "every other pixel of the row's top line, and its right end";
  EXPECT_EQ(topLine(0), 0);
  EXPECT_FALSE(pm::Find(list)->cursor);
  WinSendMsg(list, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_UP));
  EXPECT_EQ(Count(2, row(2).first, 180, 1, kWhite), 91) << "white dots on a selected row";
  WinSetFocus(HWND_DESKTOP, owner_);
  EXPECT_EQ(Count(2, row(2).first, 180, 1, kWhite), 0);
  EXPECT_EQ(Count(2, row(2).first, 180, 1, kDarkBlue), 180) << "the selection stays";
  WinEnableWindow(list, FALSE);
  EXPECT_GT(Count(4, row(0).first, 60, row(0).second, kGrey), 100) << "grey text when disabled";
}

// The keys work as in cells over the rows that show in pixels: End brings the last entry to
// the bottom row, a page is a row less than shows.
TEST_F(PixelListTest, KeysScrollByWholeRows) {
  const HWND list = MakeList(0, 100);
  WinSetFocus(HWND_DESKTOP, list);
  const auto key = [list](USHORT vk) {
    WinSendMsg(list, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, vk));
  };
  key(VK_END);
  EXPECT_EQ(Top(list), 100 - kRows);
  EXPECT_GT(Count(2, 2 + 5 * kRowHeight, 180, kRowHeight, kDarkBlue), 2000) << "on the bottom row";
  key(VK_PAGEUP);
  EXPECT_EQ(Selection(list), std::vector<LONG>{99 - (kRows - 1)});
  EXPECT_EQ(Top(list), 100 - kRows);
  key(VK_PAGEUP);
  EXPECT_EQ(Top(list), 99 - 2 * (kRows - 1));
}

// Right scrolls the entries a character to the left: the rows show as the entries without
// their first character would.
TEST_F(PixelListTest, SidewaysByCharacters) {
  const auto rowPixels = [](HWND list) {
    std::vector<pm::Pixel> pixels = RowPixels();
    WinDestroyWindow(list);
    return pixels;
  };
  const std::string wide = "W" + std::string(40, 'i') + "m";
  const HWND list = MakeList(LS_HORZSCROLL, 0);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(wide.c_str()));
  WinSendMsg(list, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_RIGHT));
  const std::vector<pm::Pixel> shifted = rowPixels(list);
  const HWND plain = MakeList(LS_HORZSCROLL, 0);
  WinSendMsg(plain, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(wide.substr(1).c_str()));
  EXPECT_EQ(shifted, rowPixels(plain));
}

// Scrolled right as far as it goes, a list of letters wider than the average shows the end of
// its widest entry.
TEST_F(PixelListTest, SidewaysReachesTheEndOfTheWidestEntry) {
  const auto rowPixels = [] {
    pm_->pump();
    return RowPixels();
  };
  const std::string widest = "ABCDEFGHJKLMNOPQRSTUVWXYZ";  // each rest draws unlike the others
  const HWND list = MakeList(LS_HORZSCROLL, 0);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(widest.c_str()));
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("WWWW"));
  for (int i = 0; i < 30; ++i) WinSendMsg(list, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_RIGHT));
  const std::vector<pm::Pixel> shifted = rowPixels();
  WinDestroyWindow(list);
  // The rest of the entry that the row shows, found by drawing each rest on its own.
  size_t shown = widest.size() + 1;
  for (size_t from = 0; from <= widest.size() && shown > widest.size(); ++from) {
    const HWND plain = MakeList(LS_HORZSCROLL, 0);
    WinSendMsg(plain, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(widest.substr(from).c_str()));
    if (rowPixels() == shifted) shown = from;
    WinDestroyWindow(plain);
  }
  ASSERT_LE(shown, widest.size()) << "the row shows a rest of the entry";
  EXPECT_LE(pm::TextPixels(widest.substr(shown)), kCx - 4 - pm::SysMetrics().scrollBarWidth - 4)
      << "the last letter shows, whole";
}

}  // namespace
