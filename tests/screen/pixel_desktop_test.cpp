// The program in pixels on the headless pixel display: its icon on the desktop, the restored
// main window with its title bar and buttons, File Search over it, its menus and the window list.
// With KESTO_SCREENSHOTS=dir the screens are kept there as PNG files (window.png is the README's
// docs/window.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "platform/display/font.h"
#include "platform/helpmgr.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/windows.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "support/golden.h"
#include "support/kestoprogram.h"
#include "support/pixelheadless.h"
#include "support/sandbox.h"

namespace {

using display::Pixel;

class PixelDesktop : public SandboxTest {
 protected:
  PixelDesktop() {
    EXPECT_TRUE(program.started());
    pm.pump();
  }

  void keep(const std::string& name) {
    const char* dir = std::getenv("KESTO_SCREENSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    pm.writePng(std::string(dir) + "/" + name);
  }

  // The main window brought up and File Search opened from its menu; false when it did not open.
  bool openFileSearch() {
    WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
    pm.key(display::Key::Enter);
    pm.key(display::Key::F10);
    pm.key(display::Key::Enter);
    pm.charKey(U'f');
    return pm.pumpUntil([] { return hwndActiveTool != 0; });
  }

  // A point of a window, in its own coordinates (y up), on the screen.
  Pixel at(HWND hwnd, int x, int y) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(hwnd));
    const display::PixelSurface screen = pm.surface();
    return screen.at(r.x0 + x, screen.height() - 1 - (r.y0 + y));
  }

  // The windows as the screen shows them, in the smallest rectangle that holds them, the rest of
  // it black: an image of the windows alone, whatever stands beside them.
  display::PixelSurface windowsOnly(std::initializer_list<HWND> windows) {
    const display::PixelSurface screen = pm.surface();
    pm::Rect all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (HWND h : windows) {
      const pm::Rect r = pm::ScreenRect(*pm::Find(h));
      all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1), std::max(all.y1, r.y1)};
    }
    display::PixelSurface image(all.x1 - all.x0, all.y1 - all.y0);
    for (HWND h : windows) {
      const pm::Rect r = pm::ScreenRect(*pm::Find(h));
      for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) image.set(x - all.x0, all.y1 - 1 - y, screen.at(x, screen.height() - 1 - y));
      }
    }
    return image;
  }

  testing_pm::HeadlessPixelPm pm;
  testing_pm::KestoProgram program;
};

TEST_F(PixelDesktop, IconThenMainWindowThenFileSearchInPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::LookColours& c = m.colours;
  SWP swp{};
  WinQueryWindowPos(hwndFrame, &swp);
  ASSERT_TRUE(swp.fs & SWP_MINIMIZE);
  EXPECT_EQ(swp.x, 0);
  EXPECT_EQ(swp.y, 0);
  // The desktop is the real one: the icon is the one window shown.
  ASSERT_EQ(pm.backend().windows().size(), 1u);
  EXPECT_EQ(pm.backend().windows()[0].id, hwndFrame);
  EXPECT_TRUE(pm.backend().windows()[0].minimized);
  keep("desktop-icon.png");

  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);
  WinQueryWindowPos(hwndFrame, &swp);
  ASSERT_FALSE(swp.fs & SWP_MINIMIZE);
  POINTL size[1] = {{280, 190}};
  WinMapDlgPoints(HWND_DESKTOP, size, 1, TRUE);
  EXPECT_EQ(swp.cx, size[0].x);
  EXPECT_EQ(swp.cy, size[0].y);
  const pm::Rect title = pm::TitleBarRect(*pm::Find(hwndFrame));
  EXPECT_EQ(title.y1, swp.cy - m.sizeBorder);
  EXPECT_EQ(title.y1 - title.y0, m.titleBarHeight);
  EXPECT_EQ(at(hwndFrame, swp.cx / 3, title.y0 + 2), c.activeTitle);
  EXPECT_EQ(at(hwndFrame, 0, swp.cy / 2), c.frame);
  EXPECT_EQ(at(hwndFrame, 2, swp.cy / 2), c.border);
  SWP menu{};
  WinQueryWindowPos(hwndMenu, &menu);
  EXPECT_EQ(menu.y + menu.cy, title.y0);
  EXPECT_EQ(menu.cy, m.menuBarHeight);
  keep("main-window.png");

  pm.key(display::Key::F10);
  pm.key(display::Key::Enter);
  pm.charKey(U'f');
  ASSERT_TRUE(pm.pumpUntil([] { return hwndActiveTool != 0; }));
  pm.pump();
  WinQueryWindowPos(hwndActiveTool, &swp);
  const pm::Rect toolTitle = pm::TitleBarRect(*pm::Find(hwndActiveTool));
  EXPECT_EQ(at(hwndActiveTool, swp.cx / 8, toolTitle.y0 + 2), c.activeTitle);
  EXPECT_EQ(at(hwndFrame, swp.cx / 3, title.y0 + 2), c.inactiveTitle);
  keep("main-filesearch.png");
}

// The menus in pixels: the File pull-down under its item, the system menu under the title
// bar, the window list over the desktop, each against its golden image of the menu's windows.
TEST_F(PixelDesktop, MenusAndTheWindowListInPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);

  pm.key(display::Key::F10);
  pm.key(display::Key::Enter);
  const pm::Window* menu = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className, pm::kPopupClass);
  EXPECT_EQ(menu->cx, pm::TextPixels("~Delete Files...", true) + 2 * (m.menuBorder + pm::CellsWide(2)))
      << "the widest item";
  EXPECT_EQ(menu->cy, 4 * m.menuItemHeight + 2 * m.menuBorder) << "four items inside the edge";
  const pm::Rect bar = pm::ScreenRect(*pm::Find(hwndMenu));
  EXPECT_EQ(pm::ScreenRect(*menu).y1, bar.y0) << "it hangs from the bar";
  ExpectMatchesGolden(windowsOnly({hwndMenu, menu->hwnd}), "main-menu-file");
  keep("main-menu.png");
  pm.key(display::Key::Esc);
  pm.key(display::Key::Esc);

  // A click on "Disk" opens its pull-down under the item's left edge.
  const int height = pm.surface().height();
  const int diskX = bar.x0 + m.charWidth / 2 + pm::TextPixels("~File", true) + 2 * m.charWidth;
  pm.click(diskX + 3, height - bar.y1 + 2);
  const pm::Window* disk = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->className, pm::kPopupClass);
  EXPECT_EQ(pm::ScreenRect(*disk).x0, diskX);
  EXPECT_EQ(pm::ScreenRect(*disk).y1, bar.y0);
  pm.key(display::Key::Esc);
  pm.key(display::Key::Esc);

  pm.charKey(U' ', true);
  const HWND sys = WinQueryFocus(HWND_DESKTOP, FALSE);
  ASSERT_EQ(pm::Find(sys)->className, pm::kPopupClass);
  ExpectMatchesGolden(windowsOnly({sys}), "main-system-menu");
  pm.key(display::Key::Esc);

  pm.key(display::Key::Esc, false, true);
  const HWND list = WinQueryFocus(HWND_DESKTOP, FALSE);
  ASSERT_EQ(pm::Find(list)->className, pm::kWindowListClass);
  ExpectMatchesGolden(windowsOnly({list}), "window-list");
  pm.key(display::Key::Esc);
}

// File Search's list in pixels: the results of a search over a sandbox, more than the list
// shows, with one picked by the mouse.
TEST_F(PixelDesktop, FileSearchResultsWithASelection) {
  for (const char* dir : {"DOCS", "SRC"}) box.mkdir(std::string("c/") + dir);
  for (const char* name : {"DOCS/REPORT.TXT", "DOCS/BUDGET.XLS", "DOCS/LETTER.DOC", "DOCS/NOTES.TXT",
                           "SRC/MAIN.C", "SRC/LIST.C", "SRC/LIST.H", "SRC/MAKEFILE", "SRC/README",
                           "AUTOEXEC.BAT", "CONFIG.SYS", "KESTO.INI"}) {
    box.write(std::string("c/") + name, "x");
  }
  ASSERT_TRUE(openFileSearch());
  const HWND list = WinWindowFromID(hwndActiveTool, IDC_LIST);
  const auto count = [list] { return LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)); };
  pm.key(display::Key::Enter);
  ASSERT_TRUE(pm.pumpUntil([&] { return scanRunning == 0 && count() == 12; }));
  const pm::Rect r = pm::ScreenRect(*pm::Find(list));
  // The third row: below the border, two rows of the font's height and two pixels.
  pm.click(r.x0 + 40, pm.surface().height() - r.y1 + 2 + 2 * (pm::SysMetrics().charHeight + 2) + 8);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)), 2u);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), list);
  ExpectMatchesGolden(pm.window(hwndActiveTool), "filesearch-results");
  keep("filesearch-results.png");
}

// Names of the world in File Search's list: a wide name from the fallback font in two cells a
// character, a decomposed accent drawn on its letter, an emoji, and a character no font has
// (one of the private planes) as a box.
TEST_F(PixelDesktop, FileSearchListShowsTheWorldsNames) {
  if (!display::SystemFont()->fallback()) GTEST_SKIP() << "GNU Unifont is not installed (scripts/setup)";
  for (const char* name : {"\xe4\xb8\xad\xe6\x96\x87.txt", "cafe\xcc\x81.txt", "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1.txt",
                           "\xf0\x9f\x98\x80.txt", "\xf4\x8f\xbf\xbd.txt"}) {
    box.write(std::string("c/") + name, "x");
  }
  ASSERT_TRUE(openFileSearch());
  const HWND list = WinWindowFromID(hwndActiveTool, IDC_LIST);
  const auto count = [list] { return LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, MPVOID, MPVOID)); };
  pm.key(display::Key::Enter);
  ASSERT_TRUE(pm.pumpUntil([&] { return scanRunning == 0 && count() == 5; }));
  ExpectMatchesGolden(windowsOnly({list}), "filesearch-worlds-names");
}

// The help window's panel holds whole characters of the font.
TEST_F(PixelDesktop, HelpPanelHoldsWholeCharactersOfTheFont) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const std::string library =
      (std::filesystem::path(__FILE__).parent_path() / "../../resources/kesto.hlp").lexically_normal().string();
  ASSERT_LT(library.size(), 128u);
  std::strcpy(hinitKesto.pszHelpLibraryName, library.c_str());
  WinDestroyHelpInstance(hwndHelpInstance);
  hwndHelpInstance = WinCreateHelpInstance(pm.hab(), &hinitKesto);
  WinAssociateHelpInstance(hwndHelpInstance, hwndFrame);
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);

  pm.key(display::Key::F1);
  const pm::Window* help = pm::Find(pm::TopLevelOf(WinQueryFocus(HWND_DESKTOP, FALSE)));
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->hwnd, hwndFrame);
  const pm::Window* panel = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  EXPECT_EQ(panel->cx, 70 * m.charWidth) << "whole characters";
  EXPECT_EQ(panel->cy, 18 * m.charHeight);
  keep("help.png");
}


// The main window's client is the window colour to its edges, in pixels of the client.
TEST_F(PixelDesktop, ClientAreaIsTheWindowColourToItsEdges) {
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);
  RECTL r{};
  WinQueryWindowRect(hwndClient, &r);
  const pm::Rect client = pm::ScreenRect(*pm::Find(hwndClient));
  ASSERT_EQ(r.xRight, client.x1 - client.x0) << "the client's rectangle is in pixels";
  ASSERT_EQ(r.yTop, client.y1 - client.y0);
  const Pixel window = pm::SysMetrics().colours.window;
  for (const auto& [x, y] : {std::pair{0, 0}, {int(r.xRight) - 1, 0}, {0, int(r.yTop) - 1},
                             {int(r.xRight) - 1, int(r.yTop) - 1}, {int(r.xRight) / 2, int(r.yTop) / 2}}) {
    EXPECT_EQ(at(hwndClient, x, y), window) << x << "," << y;
  }
  EXPECT_NE(at(hwndClient, -1, int(r.yTop) / 2), window) << "the border beside it";
}

// Printing a listing shows the wait pointer in the window and the arrow again after it.
TEST_F(PixelDesktop, PrintingShowsTheWaitPointerInTheWindow) {
  const std::string printer = box.host("printed.txt");
  setenv("KESTO_PRINTER", printer.c_str(), 1);
  ASSERT_TRUE(openFileSearch());
  for (const char* entry : {"C:\\A.TXT", "C:\\B.TXT"}) {
    WinSendDlgItemMsg(hwndActiveTool, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(entry));
  }
  const int waitsBefore = pm.backend().pointerCount(display::PointerShape::Wait);
  WinSendMsg(hwndActiveTool, WM_COMMAND, MPFROMSHORT(IDC_PRINT), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  unsetenv("KESTO_PRINTER");
  EXPECT_EQ(pm.backend().pointerCount(display::PointerShape::Wait), waitsBefore + 1);
  EXPECT_EQ(pm.backend().pointer(), display::PointerShape::Arrow);
  // The print thread writes it.
  for (int i = 0; i < 1000 && !box.exists("printed.txt"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(box.exists("printed.txt"));
  WinSendMsg(hwndActiveTool, WM_COMMAND, MPFROMSHORT(IDC_EXIT), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

}  // namespace

namespace {

// The README's picture of the window: the main window with File Search over it, after a search
// of the sandbox has listed its files and one is selected.
TEST_F(PixelDesktop, FileSearchWithResultsInTheWindow) {
  for (const char* file : {"c/BUDGET.XLS", "c/LETTER.TXT", "c/NOTES.TXT", "c/README.TXT", "c/REPORT.DOC"}) {
    box.write(file, "text");
  }
  ASSERT_TRUE(openFileSearch());
  pm.key(display::Key::Enter);
  auto count = [] {
    return LONGFROMMR(WinSendDlgItemMsg(hwndActiveTool, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  };
  ASSERT_TRUE(pm.pumpUntil([&] { return count() == 5 && !scanRunning; }));
  WinSendDlgItemMsg(hwndActiveTool, IDC_LIST, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
  pm.pump();
  char entry[81] = "";
  WinSendDlgItemMsg(hwndActiveTool, IDC_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(0, sizeof entry), MPFROMP(entry));
  EXPECT_STREQ(entry, "C:\\BUDGET.XLS");
  EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwndActiveTool, IDC_VIEW))) << "the search has ended";
  keep("window.png");
}

}  // namespace
