// The program in pixels on the headless pixel display: its icon on the desktop, the restored
// main window with its title bar and buttons, and File Search over it. With KESTO_SCREENSHOTS=dir
// the screens are kept there as PNG files (window.png is the README's docs/window.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/kesto.h"
#include "platform/helpmgr.h"
#include "dialogs/globals.h"
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "support/pixelheadless.h"
#include "support/sandbox.h"

namespace {

using display::Pixel;

class PixelDesktop : public SandboxTest {
 protected:
  PixelDesktop() {
    WinBindResources(&kestoResources);
    EXPECT_TRUE(KestoStart());
    pm.pump();
  }
  ~PixelDesktop() override {
    KestoEnd();
    ScanFree(scanStack);
    scanStack = nullptr;
    ScanFree(hinitKesto.pszHelpWindowTitle);
    ScanFree(hinitKesto.pszHelpLibraryName);
    hinitKesto = HELPINIT{};
    hwndFrame = hwndClient = hwndMenu = hwndHelpInstance = 0;
    hwndActiveTool = hwndPrefs = 0;
  }

  void keep(const std::string& name) {
    const char* dir = std::getenv("KESTO_SCREENSHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    pm.writePng(std::string(dir) + "/" + name);
  }

  // A point of a window, in its own coordinates (y up), on the screen.
  Pixel at(HWND hwnd, int x, int y) {
    const pm::Rect r = pm::ScreenRect(*pm::Find(hwnd));
    const display::PixelSurface screen = pm.surface();
    return screen.at(r.x0 + x, screen.height() - 1 - (r.y0 + y));
  }

  static int CellsWideOf(const char* text) { return pm::CellsWide(pm::TextCells(text, true)); }

  testing_pm::HeadlessPixelPm pm;
};

TEST_F(PixelDesktop, IconThenMainWindowThenFileSearchInPixels) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::LookColours& c = m.colours;
  SWP swp{};
  WinQueryWindowPos(hwndFrame, &swp);
  ASSERT_TRUE(swp.fs & SWP_MINIMIZE);
  EXPECT_EQ(swp.x, 0);
  EXPECT_EQ(swp.y, 0);
  EXPECT_EQ(at(HWND_DESKTOP, pm.surface().width() / 2, pm.surface().height() / 2), c.desktop);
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

// Windows without a pixel painter of their own show in character cells of the font: the
// pull-down menu and the help window.
TEST_F(PixelDesktop, MenusAndHelpShowInCharacterCellsOfTheFont) {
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

  pm.key(display::Key::F10);
  pm.key(display::Key::Enter);
  const pm::Window* menu = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->className, pm::kPopupClass);
  EXPECT_EQ(menu->cx, CellsWideOf("~Delete Files...") + 4 * m.charWidth) << "the widest item";
  EXPECT_EQ(menu->cy, 6 * m.charHeight) << "four items between two border lines";
  RECTL cells{};
  WinQueryWindowRect(menu->hwnd, &cells);
  EXPECT_EQ(cells.yTop, 6);
  keep("main-menu.png");
  pm.key(display::Key::Esc);
  pm.key(display::Key::Esc);

  // "Disk" stands at the bar's eighth character: a click there opens its pull-down below it.
  const pm::Rect bar = pm::ScreenRect(*pm::Find(hwndMenu));
  const int height = pm.surface().height();
  pm.click(bar.x0 + pm::CellsWide(8) + 3, height - bar.y1 + 2);
  const pm::Window* disk = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->className, pm::kPopupClass);
  EXPECT_EQ(pm::ScreenRect(*disk).x0, bar.x0 + pm::CellsWide(7));
  EXPECT_EQ(pm::ScreenRect(*disk).y1, bar.y0);
  pm.key(display::Key::Esc);
  pm.key(display::Key::Esc);

  pm.key(display::Key::F1);
  const pm::Window* help = pm::Find(pm::TopLevelOf(WinQueryFocus(HWND_DESKTOP, FALSE)));
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->hwnd, hwndFrame);
  const pm::Window* panel = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
  EXPECT_EQ(panel->cx, 70 * m.charWidth) << "whole characters";
  EXPECT_EQ(panel->cy, 18 * m.charHeight);
  keep("help.png");
}

}  // namespace

namespace {

// The README's picture of the window: the main window with File Search over it, after a search
// of the sandbox has listed its files and one is selected.
TEST_F(PixelDesktop, FileSearchWithResultsInTheWindow) {
  for (const char* file : {"c/BUDGET.XLS", "c/LETTER.TXT", "c/NOTES.TXT", "c/README.TXT", "c/REPORT.DOC"}) {
    box.write(file, "text");
  }
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);
  pm.key(display::Key::F10);
  pm.key(display::Key::Enter);
  pm.charKey(U'f');
  ASSERT_TRUE(pm.pumpUntil([] { return hwndActiveTool != 0; }));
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
