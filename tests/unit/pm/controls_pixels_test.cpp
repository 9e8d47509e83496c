// The controls drawn in pixels: the states each painter shows, the caret and the hit tests of
// an entry field in pixels, and text kept to the control's rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/font.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/surfaces.h"
#include "platform/pm/windows.h"
#include "platform/pmwin.h"
#include "support/pixelheadless.h"
#include "support/sentmouse.h"

namespace {

using testing_pm::SendClick;
using testing_pm::SendDrag;
using testing_pm::SendMoveTo;
using testing_pm::SendPress;
using testing_pm::SendRelease;

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kCharHeight = 16;
constexpr pm::Pixel kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0x808080, kFace = 0xC0C0C0,
                    kDarkBlue = 0x000080;

int commands = 0;

MRESULT OwnerProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) ++commands;
  if (msg == WM_COMMAND || msg == WM_CONTROL) return MRFROMSHORT(0);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A rectangle of a control, in pixels from its top-left, y down.
struct Area {
  int x, y, cx, cy;
};

class PixelControlsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pm_ = std::make_unique<testing_pm::HeadlessPixelPm>(kScreenWidth, kScreenHeight);
    WinRegisterClass(pm_->hab(), "PixelOwner", OwnerProc, 0, 0);
  }
  static void TearDownTestSuite() { pm_.reset(); }
  void SetUp() override {
    ASSERT_EQ(pm::SysMetrics().charHeight, kCharHeight) << "the system font is 16 pixels high";
    owner_ = WinCreateWindow(HWND_DESKTOP, "PixelOwner", "", WS_VISIBLE, 0, 0, kScreenWidth,
                             kScreenHeight, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(owner_, NULLHANDLE);
    Pump();
  }
  void TearDown() override { WinDestroyWindow(owner_); }

  // (x, y) is the control's lower-left corner in the owner, y up, as windows are placed.
  HWND Create(PCSZ cls, ULONG style, PCSZ text, int x, int y, int cx, int cy, USHORT id = 1) {
    const HWND hwnd = WinCreateWindow(owner_, cls, text, style | WS_VISIBLE, x, y, cx, cy, owner_,
                                      HWND_BOTTOM, id, nullptr, nullptr);
    EXPECT_NE(hwnd, NULLHANDLE);
    Pump();
    return hwnd;
  }

  static void Pump() { pm_->pump(); }

  // The pixel at (x, y) of the control, from its top-left.
  static pm::Pixel At(HWND hwnd, int x, int y) {
    Pump();
    const pm::Window* w = pm::Find(hwnd);
    const pm::Rect r = pm::ScreenRect(*w);
    return Shown(hwnd).at(r.x0 + x, kScreenHeight - r.y1 + y);
  }
  // The surface of the control's owner, as painted: the owner fills the screen.
  static const display::PixelSurface& Shown(HWND hwnd) {
    return pm::S().surfaces.at(pm::SurfaceRootOf(*pm::Find(hwnd))).pixels;
  }
  static int Count(HWND hwnd, const Area& a, pm::Pixel colour) {
    int n = 0;
    for (int y = a.y; y < a.y + a.cy; ++y) {
      for (int x = a.x; x < a.x + a.cx; ++x) n += At(hwnd, x, y) == colour ? 1 : 0;
    }
    return n;
  }
  static Area Whole(HWND hwnd) {
    const pm::Window* w = pm::Find(hwnd);
    return {0, 0, w->cx, w->cy};
  }
  // The leftmost and rightmost columns of the area with a pixel of the colour, {-1, -1} when
  // none.
  static std::pair<int, int> Columns(HWND hwnd, pm::Pixel colour, Area a) {
    std::pair<int, int> found{-1, -1};
    for (int x = a.x; x < a.x + a.cx; ++x) {
      if (Count(hwnd, {x, a.y, 1, a.cy}, colour) == 0) continue;
      if (found.first < 0) found.first = x;
      found.second = x;
    }
    return found;
  }

  static inline std::unique_ptr<testing_pm::HeadlessPixelPm> pm_;
  HWND owner_ = NULLHANDLE;
};

TEST_F(PixelControlsTest, PushButtonStates) {
  struct Case {
    const char* name;
    bool isDefault, pressed, focused, enabled;
  } cases[] = {
      {"plain", false, false, false, true},   {"default", true, false, false, true},
      {"pressed", false, true, false, true},  {"focused", false, false, true, true},
      {"disabled", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND b = Create(WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Cancel", 20, 20, 76, 26);
    WinSendMsg(b, BM_SETDEFAULT, MPFROMSHORT(c.isDefault), MPVOID);
    WinSendMsg(b, BM_SETHILITE, MPFROMSHORT(c.pressed), MPVOID);
    if (c.focused) WinSetFocus(HWND_DESKTOP, b);
    WinEnableWindow(b, c.enabled);
    EXPECT_EQ(At(b, 0, 12), c.isDefault ? kBlack : kFace) << "the default outline";
    EXPECT_EQ(At(b, 1, 1), c.isDefault ? kBlack : kFace) << "rounded corners";
    EXPECT_EQ(At(b, 1, 12), kBlack) << "every button's outline";
    EXPECT_EQ(At(b, 2, 2), c.pressed ? kGrey : kWhite) << "raised or sunken";
    EXPECT_EQ(At(b, 72, 22), c.pressed ? kFace : kGrey) << "the shadow goes when pressed";
    // "Cancel" centred, the focus mark 2 beyond it.
    const int width = pm::TextPixels("Cancel"), x = (76 - width) / 2;
    const int dots = Count(b, {x - 2, 4, 1, 18}, kBlack);
    EXPECT_EQ(dots > 4, c.focused) << dots;
    const auto ink = Columns(b, c.enabled ? kBlack : kGrey, {5, 6, 66, 14});
    const int shift = c.pressed ? 1 : 0;
    if (c.focused) {
      EXPECT_EQ(ink.first, x - 2);
      EXPECT_LE(ink.second, x + width + 1);
    } else {
      EXPECT_GE(ink.first, x + shift);
      EXPECT_LE(ink.first, x + shift + 1);
      EXPECT_LT(ink.second, x + width + shift);
    }
    EXPECT_EQ(Count(b, {x, 4, width, 18}, kBlack) > 0, c.enabled) << "disabled text is grey";
    WinDestroyWindow(b);
  }
}

// Sunken while the mouse holds it inside, raised when it leaves; a click only when released
// inside.
TEST_F(PixelControlsTest, PushButtonPressedByTheMouse) {
  const HWND b = Create(WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, "Ok", 20, 20, 76, 26);
  commands = 0;
  SendPress(b, 70, 20);
  EXPECT_EQ(At(b, 2, 2), kGrey);
  SendMoveTo(b, 76, 20);
  EXPECT_EQ(At(b, 2, 2), kWhite);
  SendRelease(b, 76, 20);
  Pump();
  EXPECT_EQ(commands, 0);
  SendDrag(b, 0, 0, 75, 25);
  Pump();
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(At(b, 2, 2), kWhite);
}

TEST_F(PixelControlsTest, CheckBoxAndRadioMarks) {
  struct Case {
    ULONG style;
    USHORT check;
  } cases[] = {{BS_AUTOCHECKBOX, 0}, {BS_AUTOCHECKBOX, 1}, {BS_AUTORADIOBUTTON, 0},
               {BS_AUTORADIOBUTTON, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " check " << c.check);
    const HWND b = Create(WC_BUTTON, c.style | WS_TABSTOP, "Hidden Files", 20, 20, 186, 20);
    WinSendMsg(b, BM_SETCHECK, MPFROMSHORT(c.check), MPVOID);
    // The mark: 12 pixels square from (1, 4); its outline black, its inside white but for the
    // check mark or the dot.
    EXPECT_EQ(At(b, 7, 4), kBlack);
    EXPECT_EQ(At(b, 7, 15), kBlack);
    const Area inside{3, 6, 8, 8};
    const int ink = Count(b, inside, kBlack);
    EXPECT_EQ(ink > 10, c.check != 0) << ink;
    EXPECT_EQ(ink + Count(b, inside, kWhite), 64);
    EXPECT_GT(Count(b, {19, 2, 96, 16}, kBlack), 50) << "the label after the mark";
    WinDestroyWindow(b);
  }
}

TEST_F(PixelControlsTest, MarkButtonFocusAndClick) {
  const HWND box = Create(WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, "Confirm", 20, 20, 186, 20);
  EXPECT_EQ(Count(box, {17, 0, 1, 20}, kBlack), 0);
  WinSetFocus(HWND_DESKTOP, box);
  EXPECT_GT(Count(box, {17, 0, 1, 20}, kBlack), 4) << "the focus mark left of the label";
  EXPECT_FALSE(pm::Find(box)->cursor) << "in pixels the focus mark shows the focus, no caret";
  // Anywhere in the control, the label's far end too.
  SendClick(box, 180, 3);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
  // Released outside, the press is dropped.
  SendDrag(box, 5, 5, 186, 5);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
}

TEST_F(PixelControlsTest, StaticTextPlacing) {
  const int width = pm::TextPixels("Found:");
  struct Case {
    ULONG style;
    int first;  // where the text starts
    int top;    // the text line's top
  } cases[] = {
      {DT_LEFT, 0, 0},
      {DT_RIGHT, 200 - width, 0},
      {DT_CENTER, (200 - width) / 2, 0},
      {DT_LEFT | DT_VCENTER, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const HWND t = Create(WC_STATIC, SS_TEXT | c.style, "Found:", 20, 20, 200, 40);
    const auto ink = Columns(t, kBlack, Whole(t));
    EXPECT_GE(ink.first, c.first);
    EXPECT_LT(ink.second, c.first + width);
    EXPECT_GT(ink.second - ink.first, width - 4) << "the text whole, not squeezed";
    EXPECT_EQ(Count(t, {0, 0, 200, c.top}, kBlack), 0) << "nothing above the line";
    EXPECT_GT(Count(t, {0, c.top, 200, kCharHeight}, kBlack), 40);
    WinDestroyWindow(t);
  }
}

TEST_F(PixelControlsTest, StaticMnemonicDisabledAndClipped) {
  const HWND t = Create(WC_STATIC, SS_TEXT | DT_LEFT | DT_MNEMONIC, "~File Specification:", 20,
                        20, 60, 16);
  // The mnemonic's underline below the F, and only there ("ile S" has no descender).
  const int underline = display::SystemFont()->ascent() + 1;
  const int f = pm::TextPixels("F");
  EXPECT_EQ(Count(t, {0, underline, f, 1}, kBlack), f);
  EXPECT_EQ(Count(t, {f, underline, 40 - f, 1}, kBlack), 0);
  // What fits in 60 pixels shows whole; the next character is left out, not cut.
  const int fits = pm::PixelsTo("File Specification:", pm::OffsetFitting("File Specification:", 60));
  ASSERT_LT(fits, 60);
  EXPECT_EQ(Count(t, {fits, 0, 60 - fits, 16}, kBlack), 0);
  EXPECT_GT(Count(t, {fits - 4, 0, 4, 16}, kBlack), 0);
  const pm::Pixel beside = Shown(t).at(20 + 60, kScreenHeight - 36 + 5);
  WinSetWindowText(t, "~File Specification: and much more text");
  EXPECT_EQ(Shown(t).at(20 + 60, kScreenHeight - 36 + 5), beside);
  WinEnableWindow(t, FALSE);
  EXPECT_EQ(Count(t, Whole(t), kBlack), 0);
  EXPECT_GT(Count(t, Whole(t), kGrey), 40) << "disabled text is grey";
}

TEST_F(PixelControlsTest, GroupBoxTitleOnItsFrame) {
  const HWND g = Create(WC_STATIC, SS_GROUPBOX, "Search Scope", 20, 20, 198, 172);
  // The etched line runs through the middle of the title line, broken behind the title.
  EXPECT_EQ(At(g, 2, 8), kGrey);
  EXPECT_EQ(At(g, 2, 9), kWhite);
  EXPECT_EQ(At(g, 190, 8), kGrey);
  EXPECT_EQ(Count(g, {6, 8, 100, 1}, kGrey), 0) << "the title's background hides the line";
  EXPECT_GT(Count(g, {8, 0, 96, 16}, kBlack), 50);
  EXPECT_EQ(At(g, 0, 100), kGrey);
  EXPECT_EQ(At(g, 197, 100), kWhite);
  EXPECT_EQ(At(g, 100, 171), kWhite);
}

// An icon's cells drawn as characters of the system font on its background colour; a window
// that names no icon shows the dialog's colour.
TEST_F(PixelControlsTest, IconShowsItsCells) {
  static PCSZ const rows[] = {"/##\\", "\\##/"};
  static const ICONTEMPLATE icon{4, 2, rows, CLR_YELLOW, CLR_DARKBLUE};
  static const RESOURCE resources[] = {{RT_POINTER, 7, &icon, sizeof icon}};
  static const RESOURCEMODULE module{resources, 1};
  WinBindResources(&module);
  const HWND shown = Create(WC_STATIC, SS_ICON, "#7", 20, 20, 40, 40);
  const HWND missing = Create(WC_STATIC, SS_ICON, "#8", 80, 20, 40, 40);
  constexpr pm::Pixel kYellow = 0xFFFF00;
  const Area picture{0, 0, 32, 32};
  EXPECT_EQ(Count(shown, picture, kDarkBlue) + Count(shown, picture, kYellow), 32 * 32);
  EXPECT_GT(Count(shown, {8, 0, 8, 16}, kYellow), 20) << "a '#'";
  EXPECT_EQ(Count(shown, {32, 0, 8, 40}, kFace), 8 * 40);
  EXPECT_EQ(Count(shown, {0, 32, 32, 8}, kFace), 32 * 8);
  EXPECT_EQ(Count(missing, Whole(missing), kFace), 40 * 40);
  WinBindResources(nullptr);
}

class PixelFieldTest : public PixelControlsTest {
 protected:
  HWND Field(int cx = 120, int cy = 24) {
    return Create(WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL | WS_TABSTOP, "", 20, 20, cx, cy);
  }
  static void Type(HWND field, const std::string& text) {
    for (char ch : text)
      WinSendMsg(field, WM_CHAR, MPFROM2SHORT(KC_CHAR, 1), MPFROM2SHORT(ch, 0));
  }
  // The caret's x in the field, in pixels.
  static int CaretX(HWND field) {
    Pump();
    const pm::Window* w = pm::Find(field);
    EXPECT_TRUE(w->cursor);
    return w->cursorX;
  }
  static USHORT Cursor(HWND field) {
    return SHORT2FROMMR(WinSendMsg(field, EM_QUERYSEL, MPVOID, MPVOID));
  }
};

TEST_F(PixelFieldTest, SunkenWhiteWithSelection) {
  const HWND f = Field();
  WinSetFocus(HWND_DESKTOP, f);
  Type(f, "abcdef");
  WinSendMsg(f, EM_SETSEL, MPFROM2SHORT(1, 3), MPVOID);
  EXPECT_EQ(At(f, 0, 0), kGrey);
  EXPECT_EQ(At(f, 119, 23), kWhite);
  EXPECT_EQ(At(f, 1, 1), kBlack);
  // The text starts 4 pixels in; "bc" is selected: dark blue with white letters.
  const int a = pm::TextPixels("a"), bc = pm::TextPixels("bc");
  const Area selected{4 + a, 4, bc, 16};
  EXPECT_EQ(Count(f, selected, kDarkBlue) + Count(f, selected, kWhite), bc * 16);
  EXPECT_GT(Count(f, selected, kWhite), 10);
  EXPECT_EQ(Count(f, {4, 4, a, 16}, kDarkBlue), 0);
  EXPECT_EQ(Count(f, {4 + a + bc, 4, 24, 16}, kDarkBlue), 0);
  // The caret at the selection's end, its bottom at the text line's bottom.
  EXPECT_EQ(CaretX(f), 4 + a + bc);
  EXPECT_EQ(pm::Find(f)->cursorY, 4);
  // Unfocused, the selection is not shown.
  WinSetFocus(HWND_DESKTOP, owner_);
  EXPECT_EQ(Count(f, Whole(f), kDarkBlue), 0);
}

// Caret and clicks go by the advances of the characters, which differ: "W" is wide, "i" narrow.
TEST_F(PixelFieldTest, ScrollsByCharactersAndClicksBetweenThem) {
  const HWND f = Field(100, 24);  // 92 pixels of text line
  const std::string text = "WiWiWiWiWiWiWiWiWiWi";
  WinSetFocus(HWND_DESKTOP, f);
  Type(f, text);
  const int w = pm::TextPixels("W"), i = pm::TextPixels("i");
  ASSERT_GT(w, i + 4);
  EXPECT_LE(CaretX(f), 96);
  EXPECT_EQ(Count(f, {96, 4, 4, 16}, kBlack), 0) << "no character drawn over the border";
  WinSendMsg(f, WM_CHAR, MPFROM2SHORT(KC_VIRTUALKEY, 1), MPFROM2SHORT(0, VK_HOME));
  EXPECT_EQ(CaretX(f), 4);
  struct Click {
    int x;
    USHORT cursor;
  } clicks[] = {{4, 0},
                {4 + (w - 1) / 2, 0},
                {4 + (w + 1) / 2, 1},
                {4 + w + (i - 1) / 2, 1},
                {4 + w + (i + 1) / 2, 2},
                {4 + 2 * (w + i) + w / 2 + 1, 5},
                {0, 0}};
  for (const Click& c : clicks) {
    SendClick(f, static_cast<SHORT>(c.x), 10);
    EXPECT_EQ(Cursor(f), c.cursor) << c.x;
    EXPECT_EQ(CaretX(f), 4 + pm::PixelsTo(text, c.cursor)) << c.x;
  }
  // Past the last character shown, the caret goes after it, scrolling the text as far as the
  // caret needs to show.
  SendClick(f, 99, 10);
  const USHORT cursor = Cursor(f);
  EXPECT_EQ(cursor, pm::OffsetAtPixel(text, 99 - 4));
  EXPECT_GE(cursor, pm::OffsetFitting(text, 92));
  const int scrolled = 4 + pm::PixelsTo(text, cursor) - CaretX(f);
  EXPECT_TRUE(scrolled == 0 || scrolled == w) << scrolled;
  EXPECT_LE(CaretX(f) + pm::SysMetrics().caretWidth, 96);
  EXPECT_GT(Count(f, {4, 4, i, 16}, kBlack), 4) << "the first i";
}

// A field only as high as the text line, as the dialog templates give them: a one-pixel
// border, and the descenders stand on it instead of being cut off.
TEST_F(PixelFieldTest, FieldOfTheTextLineHeightKeepsWholeLetters) {
  const HWND f = Field(120, kCharHeight);
  WinSetWindowText(f, "gjpqy");
  EXPECT_EQ(At(f, 0, 0), kGrey);
  EXPECT_EQ(At(f, 60, 15), kWhite);
  EXPECT_EQ(At(f, 1, 1), kWhite) << "one line of border";
  EXPECT_GT(Count(f, {3, 15, 40, 1}, kBlack), 4);
}

TEST_F(PixelFieldTest, DisabledIsGreyWithGreyText) {
  const HWND f = Field();
  WinSetWindowText(f, "C:\\KESTO");
  WinEnableWindow(f, FALSE);
  EXPECT_EQ(Count(f, {4, 4, 64, 16}, kWhite), 0);
  EXPECT_GT(Count(f, {4, 4, 64, 16}, kGrey), 30);
  EXPECT_EQ(Count(f, {4, 4, 64, 16}, kBlack), 0);
}

}  // namespace
