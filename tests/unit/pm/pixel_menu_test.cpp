// Menus and the window list in pixels: the bar's items and a pull-down's rows hit by their
// pixels, dragging from the bar, the look of highlighted, checked, disabled and separator items,
// the system menu's places, and the window list's entries.
#include <gtest/gtest.h>

#include "platform/display/font.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/menumode.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "support/pixelheadless.h"
#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

using display::Pixel;

// A main window with a File and a Help pull-down, worked by mouse and keys. The tests state points
// in a window's own coordinates, and the helpers turn them into screen points at the moment of the
// gesture, so a window must exist when it is named.
class PixelMenu : public DialogTestIn<HeadlessPixelPm> {
 protected:
  void SetUp() override {
    DialogTestIn::SetUp();
    frame = MakeMainWindow(&client);
    menu = WinWindowFromID(frame, FID_MENU);
    // Messages from making the windows are dropped, so that the log holds what the test's own
    // gestures cause.
    Log().clear();
  }

  // Gestures at points of windows given from their top-left corners, y down.
  struct Spot {
    int x, y;
  };
  Spot OnScreen(HWND hwnd, int x, int fromTop) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(hwnd));
    // Window rectangles have y up and the screen has y down. With a surface 600 high and r.y1 at
    // 340, the window's top row is 260, and 3 from the top is row 263.
    return {r.x0 + x, pm.surface().height() - r.y1 + fromTop};
  }
  void Click(HWND hwnd, int x, int fromTop) {
    const Spot at = OnScreen(hwnd, x, fromTop);
    pm.click(at.x, at.y);
  }
  void Press(HWND hwnd, int x, int fromTop) {
    const Spot at = OnScreen(hwnd, x, fromTop);
    pm.press(at.x, at.y);
  }
  void MoveTo(HWND hwnd, int x, int fromTop) {
    const Spot at = OnScreen(hwnd, x, fromTop);
    pm.moveTo(at.x, at.y);
  }
  void Release(HWND hwnd, int x, int fromTop) {
    const Spot at = OnScreen(hwnd, x, fromTop);
    pm.release(at.x, at.y);
  }
  void Drag(HWND from, int x0, int fromTop0, HWND to, int x1, int fromTop1) {
    // Both ends are worked out before the button goes down, so the target has to be a window that
    // is open already, not one that the drag itself opens.
    const Spot a = OnScreen(from, x0, fromTop0), b = OnScreen(to, x1, fromTop1);
    pm.drag(a.x, a.y, b.x, b.y);
  }
  Pixel At(HWND hwnd, int x, int fromTop) { return At(pm.surface(), hwnd, x, fromTop); }
  // Takes a picture already in hand, so that Count reads all its pixels from one state of the
  // screen instead of fetching the surface for each.
  static Pixel At(const display::PixelSurface& shown, HWND hwnd, int x, int fromTop) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(hwnd));
    return shown.at(r.x0 + x, shown.height() - r.y1 + fromTop);
  }
  // The pixels of a colour in a band of a window (y down from its top).
  int Count(HWND hwnd, int x0, int x1, int top, int height, Pixel colour) {
    const display::PixelSurface shown = pm.surface();
    int n = 0;
    for (int y = top; y < top + height; ++y) {
      for (int x = x0; x < x1; ++x) n += At(shown, hwnd, x, y) == colour;
    }
    return n;
  }

  HWND Focus() { return WinQueryFocus(HWND_DESKTOP, FALSE); }
  // The open pull-down, or 0.
  HWND OpenPullDown() {
    // An open pull-down holds the focus, so the class of the focus window tells whether there is
    // one. With the focus on the bar or in the client the answer is 0.
    const pm::Window* w = pm::Find(Focus());
    return w && w->className == pm::kPopupClass ? w->hwnd : 0;
  }
  // The index counts separators as items, and popup must be a pull-down that is still open.
  int Hilite(HWND popup) { return pm::menus::PopupOf(popup)->hilite; }
  std::vector<SHORT> Commands() {
    std::vector<SHORT> ids;
    // The low 16 bits of mp1 are the id of the chosen command.
    for (const Seen& s : LogOf({WM_COMMAND})) ids.push_back(static_cast<SHORT>(s.mp1));
    return ids;
  }

  // The bar's items: a half-character inset, then each text with a character on either side;
  // Help, after the button separator, ends at the far inset.
  int FileAt() { return pm::SysMetrics().charWidth / 2; }
  // The texts that carry a ~ before their mnemonic are measured with true as the second argument.
  int ItemWidth(const char* text) { return pm::TextPixels(text, true) + 2 * pm::SysMetrics().charWidth; }
  // Help is placed from the bar's right end, so its x follows the width of the window and not that
  // of the items before it.
  int HelpAt() { return pm::Find(menu)->cx - FileAt() - ItemWidth("~Help"); }

  HWND frame = 0, client = 0, menu = 0;
};

TEST_F(PixelMenu, BarItemsAreHitByTheirPixels) {
  // Both ends are exclusive: the last pixel that hits an item is one less, so the table tries each
  // item's first and last pixel and the neighbour on either side.
  const int fileEnd = FileAt() + ItemWidth("~File"), helpEnd = HelpAt() + ItemWidth("~Help");
  const struct {
    int x;
    SHORT opens;  // the first item of the pull-down that opens, or 0
  } cases[] = {
      {FileAt() - 1, 0}, {FileAt(), kMenuOpen}, {fileEnd - 1, kMenuOpen}, {fileEnd, 0},
      {HelpAt() - 1, 0}, {HelpAt(), kMenuAbout}, {helpEnd - 1, kMenuAbout}, {helpEnd, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    Click(menu, c.x, 3);
    const HWND popup = OpenPullDown();
    EXPECT_EQ(popup ? (*pm::menus::PopupOf(popup)->items)[0].id : 0, c.opens);
    if (popup) {
      const int under = c.opens == kMenuOpen ? FileAt() : HelpAt();
      EXPECT_EQ(pm::ScreenRect(*pm::Find(popup)).x0, pm::ScreenRect(*pm::Find(menu)).x0 + under) << "under its item";
      // The first Esc closes the pull-down and leaves the bar in use; the second leaves the bar
      // and gives the focus back to the client, ready for the next case.
      pm.key(display::Key::Esc);
      pm.key(display::Key::Esc);
    }
    EXPECT_EQ(Focus(), client);
  }
}

// The File pull-down: Open, a separator, Quit disabled, each row as high as the metrics say,
// inside the pull-down's edge.
TEST_F(PixelMenu, PullDownRowsAreHitByTheirPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // The rows from the top are edge, Open, separator, Quit, edge. With a border of 2, items of 18
  // and a separator of 8, Open would be rows 2 to 19, the separator 20 to 27, Quit 28 to 45 and
  // the lower edge 46 and 47. The separator is item 1, which is why Quit has index 2.
  const int b = m.menuBorder, item = m.menuItemHeight, sep = m.menuSeparatorHeight;
  const struct {
    int fromTop;
    int hilite;     // after the pointer moved there (Open keeps it where nothing takes it)
    SHORT chosen;   // the command a release there sends, or 0
  } cases[] = {
      {0, 0, 0},                            // the edge
      {b, 0, kMenuOpen},                    // Open's first row
      {b + item - 1, 0, kMenuOpen},         // and its last
      {b + item, 0, 0},                     // the separator
      {b + item + sep - 1, 0, 0},
      {b + item + sep, 2, 0},               // Quit: highlighted, but disabled
      {b + 2 * item + sep - 1, 2, 0},
      {2 * b + 2 * item + sep - 1, 0, 0},   // the bottom edge
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromTop);
    Log().clear();
    // The pull-down opens with Open highlighted, so a highlight of 0 on the edge or the separator
    // means that the pointer changed nothing there. The click has already let the button go, so
    // the move and the release below stand alone.
    Click(menu, FileAt() + 2, 3);
    const HWND popup = OpenPullDown();
    ASSERT_NE(popup, 0u);
    EXPECT_EQ(pm::Find(popup)->cy, 2 * b + 2 * item + sep);
    MoveTo(popup, 20, c.fromTop);
    EXPECT_EQ(Hilite(popup), c.hilite);
    Release(popup, 20, c.fromTop);
    EXPECT_EQ(Commands(), c.chosen ? std::vector<SHORT>{c.chosen} : std::vector<SHORT>{});
    EXPECT_EQ(OpenPullDown() != 0, c.chosen == 0) << "a command closes the menu, nothing else does";
    if (OpenPullDown()) {
      pm.key(display::Key::Esc);
      pm.key(display::Key::Esc);
    }
  }
}

TEST_F(PixelMenu, DraggingAlongTheBarOpensEachPullDownAndReleaseChooses) {
  // The button stays down from here to the release over Help, so the move alone has to change the
  // pull-down from File to Help.
  Press(menu, FileAt() + 2, 3);
  ASSERT_NE(OpenPullDown(), 0u);
  MoveTo(menu, HelpAt() + 2, 3);
  const HWND help = OpenPullDown();
  ASSERT_NE(help, 0u);
  EXPECT_EQ((*pm::menus::PopupOf(help)->items)[0].id, kMenuAbout);
  Release(menu, HelpAt() + 2, 3);
  EXPECT_EQ(OpenPullDown(), help) << "a release on the bar leaves it open";
  // Now the pointer goes into the first row of the pull-down, and the release there chooses About.
  MoveTo(help, 20, pm::SysMetrics().menuBorder + 2);
  Release(help, 20, pm::SysMetrics().menuBorder + 2);
  EXPECT_EQ(Commands(), std::vector<SHORT>{kMenuAbout});

  Click(menu, FileAt() + 2, 3);
  ASSERT_NE(OpenPullDown(), 0u);
  Click(client, 200, 150);
  EXPECT_EQ(OpenPullDown(), 0u) << "a click outside closes it";
  EXPECT_EQ(Focus(), client);

  Drag(menu, FileAt() + 2, 3, client, 200, 150);
  EXPECT_EQ(OpenPullDown(), 0u) << "so does a drag from the bar that ends outside";
  EXPECT_EQ(Focus(), client);
  // The log was not cleared since About was chosen, so the unchanged list shows that neither way
  // of closing the menu sent a command.
  EXPECT_EQ(Commands(), std::vector<SHORT>{kMenuAbout});
}

// The system menu opens on the press on the frame's button: the release there leaves it open,
// a drag through it that ends outside closes it.
TEST_F(PixelMenu, SystemMenuStaysForTheReleaseOfThePressThatOpenedIt) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::Rect title = pm::TitleBarRect(*pm::Find(frame));
  const int buttonX = pm::TitleButtonsOf(*pm::Find(frame)).sysMenu + m.titleButtonWidth / 2;
  // The frame's height less title.y1 is the thickness of the top border, so this is 3 rows into
  // the title bar, counted from the frame's top.
  const int buttonY = pm::Find(frame)->cy - title.y1 + 3;
  Press(frame, buttonX, buttonY);
  const HWND sys = OpenPullDown();
  ASSERT_NE(sys, 0u);
  // A move of one pixel between press and release must not count as dragging out of the menu.
  MoveTo(frame, buttonX + 1, buttonY);
  Release(frame, buttonX + 1, buttonY);
  EXPECT_EQ(OpenPullDown(), sys);
  // The press lands on the menu's first item, but the release decides: outside the menu it closes
  // everything and gives the focus back.
  Drag(sys, 20, m.menuBorder + 2, client, 200, 150);
  EXPECT_EQ(OpenPullDown(), 0u);
  EXPECT_EQ(Focus(), client);
}

TEST_F(PixelMenu, PaintsHighlightedCheckedDisabledAndSeparatorItems) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::LookColours& c = m.colours;
  // TRUE makes the search go down into the pull-downs, since Open is not on the bar itself. The
  // second parameter is a mask and a value, so the check attribute alone is changed.
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kMenuOpen, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  pm.alt(U'f');
  const HWND popup = OpenPullDown();
  ASSERT_NE(popup, 0u);
  const int cx = pm::Find(popup)->cx, cy = pm::Find(popup)->cy;
  // The two characters between the edge and the text are the column for the check mark, and the
  // text checks begin at inset so that the mark is not counted as text.
  const int b = m.menuBorder, inset = b + 2 * m.charWidth, item = m.menuItemHeight;
  const int open = b, separator = b + item, quit = separator + m.menuSeparatorHeight;
  // The text is centred in its row. The underline is one row further down than the font's ascent,
  // counted from the top of the text.
  const int textDy = (item - m.charHeight) / 2;
  const int underline = textDy + display::SystemFont()->ascent() + 1;

  EXPECT_EQ(At(popup, 0, 0), c.frame);
  EXPECT_EQ(At(popup, cx - 1, cy - 1), c.frame);
  EXPECT_EQ(At(popup, 1, 1), c.light);
  EXPECT_EQ(At(popup, cx - 2, cy - 2), c.shadow);
  // The bar's File in the selection colours too, above the bar's dark bottom line.
  EXPECT_EQ(At(menu, FileAt() + 1, 2), c.menuHilite);
  EXPECT_EQ(At(menu, FileAt() + 1, m.menuBarHeight - 1), c.frame);

  struct Row {
    const char* what;
    int top;
    Pixel back, text;
  };
  // Tries one row by its first and last background pixel, the amount of text colour in it, and the
  // underline, which must fill exactly the width of the first character.
  auto expectRow = [&](const Row& r) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(At(popup, b, r.top), r.back);
    EXPECT_EQ(At(popup, cx - b - 1, r.top + item - 1), r.back);
    EXPECT_GT(Count(popup, inset, cx - b, r.top, item, r.text), 20);
    EXPECT_EQ(Count(popup, inset, inset + m.charWidth, r.top + underline, 1, r.text), m.charWidth)
        << "the mnemonic underlined";
  };
  const Row rows[] = {
      {"Open, highlighted", open, c.menuHilite, c.menuHiliteText},
      {"Quit, disabled", quit, c.dialogBackground, c.disabledText},
  };
  for (const Row& r : rows) expectRow(r);
  EXPECT_EQ(Count(popup, inset, cx - b, quit, item, c.menuText), 0) << "nothing of Quit in black";
  // Open is highlighted at this point, so its check mark has to be drawn in the highlighted text
  // colour; once the highlight moves on it is sought in the ordinary menu colour.
  EXPECT_GT(Count(popup, b, inset, open, item, c.menuHiliteText), 10) << "Open's check mark";
  EXPECT_EQ(Count(popup, b, inset, quit, item, c.disabledText), 0) << "Quit has none";
  // The groove is two lines at the middle of the separator, dark above light, with plain
  // background around them.
  EXPECT_EQ(At(popup, cx / 2, separator + m.menuSeparatorHeight / 2 - 1), c.shadow) << "etched";
  EXPECT_EQ(At(popup, cx / 2, separator + m.menuSeparatorHeight / 2), c.light);
  EXPECT_EQ(At(popup, cx / 2, separator), c.dialogBackground);

  // Down goes from item 0 to item 2. A disabled item can still be highlighted, though it cannot be
  // chosen.
  pm.key(display::Key::Down);  // past the separator
  ASSERT_EQ(Hilite(popup), 2);
  const Row moved[] = {
      {"Open, checked", open, c.dialogBackground, c.menuText},
      {"Quit, disabled and highlighted: light on the selection colour", quit, c.menuHilite, c.dialogBackground},
  };
  for (const Row& r : moved) expectRow(r);
  EXPECT_GT(Count(popup, b, inset, open, item, c.menuText), 10) << "the check mark in black";
}

TEST_F(PixelMenu, SystemMenuSetsTheKeysApartAndStandsAboveAnIcon) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  // Alt+Space opens the system menu of the active window.
  pm.charKey(U' ', true);
  const HWND sys = OpenPullDown();
  ASSERT_NE(sys, 0u);
  const int cx = pm::Find(sys)->cx, inset = m.menuBorder + 2 * m.charWidth;
  // From left to right: inset, widest text, a gap of two characters, widest key name, inset. The
  // longest text and the longest key name need not stand on the same line.
  EXPECT_EQ(cx, 2 * inset + pm::TextPixels("~Window List", true) + 2 * m.charWidth + pm::TextPixels("Ctrl+Esc"))
      << "the widest text, a gap, the widest keys";
  // "Alt+F10" ends at the right inset like the keys of every other line.
  const int maximize = m.menuBorder + 4 * m.menuItemHeight;
  // The band one character wide before the right inset must hold some text colour on the Maximize
  // line, and the band beyond the inset must hold none on any line, so the keys end exactly there.
  EXPECT_GT(Count(sys, cx - inset - m.charWidth, cx - inset, maximize, m.menuItemHeight, m.colours.menuText), 0);
  EXPECT_EQ(Count(sys, cx - inset, cx - m.menuBorder, m.menuBorder, pm::Find(sys)->cy - 2 * m.menuBorder,
                  m.colours.menuText),
            0);
  // Five items and one separator stand above Close, and the click goes 2 rows into it.
  const int close = m.menuBorder + 5 * m.menuItemHeight + m.menuSeparatorHeight;
  Click(sys, 20, close + 2);
  EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u);

  WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
  // The key goes to the active window, so the minimized frame is made active before Alt+Space is
  // sent.
  WinSetActiveWindow(HWND_DESKTOP, frame);
  pm.pump();
  pm.charKey(U' ', true);
  ASSERT_NE(OpenPullDown(), 0u);
  // With y up, the menu's lower edge meeting the icon's upper edge means that it opens upwards,
  // unlike the menu of a normal frame, which hangs below its title bar.
  EXPECT_EQ(pm::ScreenRect(*pm::Find(OpenPullDown())).y0, pm::ScreenRect(*pm::Find(frame)).y1);
}

TEST_F(PixelMenu, WindowListEntriesAreHitByTheirPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const HWND second = MakeMainWindow();
  WinSetWindowText(second, "Second");
  // The frame is made active last, after the second window was created, and the table below relies
  // on it coming first in the list.
  WinSetActiveWindow(HWND_DESKTOP, frame);
  pm.pump();
  // The entries start below the list's border and title bar with a gap of 4. If that were row 30
  // with items of 18, the first entry would be rows 30 to 47 and the second 48 to 65.
  const int first = m.dialogBorder + m.titleBarHeight + 4, item = m.menuItemHeight;
  const struct {
    int fromTop;
    HWND switchesTo;  // 0: the list stays
  } cases[] = {
      {first - 1, 0}, {first, frame}, {first + item - 1, frame}, {first + item, second},
      {first + 2 * item - 1, second}, {first + 2 * item, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromTop);
    pm.key(display::Key::Esc, false, true);
    const HWND list = Focus();
    ASSERT_EQ(pm::Find(list)->className, pm::kWindowListClass);
    // The height has room for two entries and more below them, so the table's last point misses
    // both entries and is still inside the list, which therefore stays open.
    EXPECT_EQ(pm::Find(list)->cy, first + 2 * item + 8 + item + m.dialogBorder);
    Click(list, 30, c.fromTop);
    if (!c.switchesTo) {
      EXPECT_EQ(Focus(), list);
      pm.key(display::Key::Esc);
    } else {
      EXPECT_EQ(pm::TopLevelOf(Focus()), c.switchesTo);
    }
    // A case may have switched to the second window, so the frame is made active again to give the
    // next list the same order.
    WinSetActiveWindow(HWND_DESKTOP, frame);
    pm.pump();
  }
}

}  // namespace
}  // namespace testing_pm
