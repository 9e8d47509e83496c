// The entry's start-up, the placed and minimized main window, closing, and the whole run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "app/kesto.h"
#include "app_fixture.h"
#include "dialogs/globals.h"
#include "platform/helpmgr.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace app_test {
namespace {

// Follows the main window from KestoStart to the end of the process: creation, start-up work,
// placement as icon and window, opening tools, closing and teardown. KestoStart only makes the
// windows and queues UM_STARTUP; the title, the settings and the scan stack appear when the queue
// is pumped, so tests look at the program's globals on both sides of a pump. An open tool in
// hwndActiveTool blocks WM_CLOSE, and its Exit clears the way. The last test runs KestoMain in a
// child process while a second thread reads the screen and injects keys.
std::string WindowText(HWND hwnd) {
  char text[100] = "";
  WinQueryWindowText(hwnd, sizeof text, text);
  return text;
}

using StartUp = AppTest;

TEST_F(StartUp, EntryMakesTheWindowAndPostsItsStartUpMessage) {
  // Junk values go in first, so the zeros found after KestoStart prove that it resets them itself.
  HandshakeSem = ScanFinishedSem = 1;
  hwndActiveTool = 77;
  // Blank settings make sure the defaults checked at the end come from the start-up message and
  // not from an earlier test.
  std::memset(&activeSettings, 0, sizeof activeSettings);
  ASSERT_TRUE(KestoStart());

  EXPECT_EQ(HandshakeSem, 0u);
  EXPECT_EQ(ScanFinishedSem, 0u);
  EXPECT_EQ(hwndActiveTool, 0u);
  ASSERT_NE(hwndFrame, 0u);
  ASSERT_NE(hwndClient, 0u);
  EXPECT_EQ(WinQueryWindow(hwndClient, QW_PARENT, FALSE), hwndFrame);
  EXPECT_NE(hwndMenu, 0u);
  EXPECT_EQ(hwndMenu, WinWindowFromID(hwndFrame, FID_MENU));
  EXPECT_EQ(WinQueryWindowUShort(hwndFrame, QWS_ID), 1);

  // Nothing of the start-up work is done until its message comes, the first one queued.
  EXPECT_EQ(WindowText(hwndFrame), "");
  EXPECT_EQ(scanStack, nullptr);
  QMSG qmsg;
  // PM_NOREMOVE leaves the message in the queue, so the pump below still delivers it.
  ASSERT_TRUE(WinPeekMsg(pm.hab(), &qmsg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(qmsg.hwnd, hwndFrame);
  EXPECT_EQ(qmsg.msg, UM_STARTUP);

  pm.pump();
  EXPECT_EQ(WindowText(hwndFrame), "Kesto - v1.3");
  EXPECT_NE(scanStack, nullptr);
  EXPECT_STREQ(activeSettings.fileSpec, "*.*");
  EXPECT_EQ(activeSettings.scope, 211);
  EXPECT_EQ(treeDeleteSettings.hiddenFiles, 1);
  EXPECT_FALSE(pm.quitSeen());
}

TEST_F(StartUp, MainWindowComesUpAsItsIconAndRestoresToItsPlace) {
  Start();
  SWP swp;
  WinQueryWindowPos(hwndFrame, &swp);
  EXPECT_TRUE(swp.fs & SWP_MINIMIZE);
  // The icon has to be the active window, or the Enter below would not reach it and restore it.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), hwndFrame);
  // The icon with its title at the bottom left of the screen.
  auto [row, col] = pm.find("Kesto - v1.3");
  EXPECT_GE(row, 20) << pm.screenText();
  EXPECT_LE(col, 20) << pm.screenText();

  pm.key(display::Key::Enter);
  WinQueryWindowPos(hwndFrame, &swp);
  ASSERT_FALSE(swp.fs & SWP_MINIMIZE) << pm.screenText();
  // 280 x 190 dialog units are 70 x 24 cells; 2 units from the left edge round to one column,
  // and the top edge, 3 units below the top of the screen, rounds to the top row.
  EXPECT_EQ(swp.cx, 70);
  EXPECT_EQ(swp.cy, 24);
  EXPECT_EQ(swp.x, 1);
  EXPECT_EQ(swp.y, 1);
  EXPECT_NE(pm.line(0).find("Kesto - v1.3"), std::string::npos) << pm.screenText();
  EXPECT_NE(pm.screenText().find("File"), std::string::npos);

  // The client area is filled, in one colour, nothing of the desktop showing through.
  SWP client;
  WinQueryWindowPos(hwndClient, &client);
  // A client area of no size would let the loops below pass without looking at a single cell.
  ASSERT_GT(client.cx, 0);
  ASSERT_GT(client.cy, 0);
  pm.screen();
  // Turns bottom-up window positions into top-down screen rows. With swp.y and client.y at 1 and
  // client.cy at 20, for example, top is 25 - 22 = 3.
  const int left = swp.x + client.x, top = 25 - (swp.y + client.y + client.cy);
  const display::Cell first = pm.backend().cell(left, top);
  for (int y = top; y < top + client.cy; ++y) {
    for (int x = left; x < left + client.cx; ++x) {
      const display::Cell cell = pm.backend().cell(x, y);
      EXPECT_EQ(cell.ch, U' ') << x << "," << y;
      EXPECT_EQ(cell.bg, first.bg) << x << "," << y;
    }
  }
}

TEST_F(StartUp, WithoutItsScanStackTheProgramEndsThroughTheLoop) {
  ASSERT_TRUE(KestoStart());
  // 0 makes the very next allocation fail. It is set after KestoStart, so the failure falls in the
  // handling of UM_STARTUP.
  scanAllocFailAfter = 0;
  pm.pump();
  // Turns the failing off again; the counter is global and would otherwise spoil later
  // allocations.
  scanAllocFailAfter = -1;
  EXPECT_EQ(scanStack, nullptr);
  EXPECT_TRUE(pm.quitSeen());
  // Everything before the allocation was done.
  EXPECT_EQ(WindowText(hwndFrame), "Kesto - v1.3");
  EXPECT_STREQ(activeSettings.fileSpec, "*.*");
}

TEST_F(StartUp, ClosingIsRefusedWithABeepWhileAToolIsOpen) {
  Start();
  Restore();
  HWND tool = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
  ASSERT_NE(tool, 0u);
  hwndActiveTool = tool;
  PVOID stack = scanStack;
  // Counted from here, so bells rung earlier in the run do not matter.
  const int bells = pm.backend().bellCount();

  WinPostMsg(hwndFrame, WM_CLOSE, MPVOID, MPVOID);
  pm.pump();
  EXPECT_EQ(pm.backend().bellCount(), bells + 1);
  EXPECT_TRUE(WinIsWindow(pm.hab(), hwndFrame));
  // A refused close must leave the stack as it was, since the open tool may still need it for a
  // scan.
  EXPECT_EQ(scanStack, stack);
  EXPECT_FALSE(pm.quitSeen());

  // After the tool's Exit the same close goes through.
  WinSendDlgItemMsg(tool, IDC_EXIT, BM_CLICK, MPVOID, MPVOID);
  pm.pump();
  EXPECT_EQ(hwndActiveTool, 0u);
  WinPostMsg(hwndFrame, WM_CLOSE, MPVOID, MPVOID);
  pm.pump();
  EXPECT_EQ(pm.backend().bellCount(), bells + 1);
  EXPECT_EQ(scanStack, nullptr);
  EXPECT_TRUE(pm.quitSeen());
}

TEST_F(StartUp, TwoClosesQueuedTogetherFreeTheStackOnce) {
  Start();
  WinPostMsg(hwndFrame, WM_CLOSE, MPVOID, MPVOID);
  // Both are queued before the pump, so the second is already waiting when the first one frees the
  // stack. It must find scanStack null and not free it again.
  WinPostMsg(hwndFrame, WM_CLOSE, MPVOID, MPVOID);
  pm.pump();
  EXPECT_EQ(scanStack, nullptr);
  EXPECT_TRUE(pm.quitSeen());
}

TEST_F(StartUp, KeysHelpIsPanel143WithOrWithoutATool) {
  Start();
  // The frame is asked without a tool and the client with one; both must give the same panel.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndFrame, HM_QUERY_KEYS_HELP, MPVOID, MPVOID)), 143u);
  hwndActiveTool = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(hwndClient, HM_QUERY_KEYS_HELP, MPVOID, MPVOID)), 143u);
}

TEST_F(StartUp, TeardownDestroysTheWindowAndTheHelpInstance) {
  Start();
  HWND frame = hwndFrame;
  End();
  EXPECT_FALSE(WinIsWindow(0, frame));
  // FALSE means there was no such instance left to destroy, so End had already done it.
  EXPECT_FALSE(WinDestroyHelpInstance(hwndHelpInstance));
}

// The handle is a pointer to the tool's global, so a test can read or overwrite it through the
// table after each command.
struct ToolCase {
  USHORT command;
  HWND* handle;
  const char* title;
};
const ToolCase toolCases[] = {
    {IDM_TEXTSEARCH, &hwndTextSearch, "Text Search Utility"},
    {IDM_FILESEARCH, &hwndFileSearch, "File Search Utility"},
    {IDM_DELETEFILES, &hwndFileDelete, "File Delete Utility"},
    {IDM_ATTRIBUTES, &hwndFileAttr, "File Attribute Utility"},
    {IDM_STATISTICS, &hwndDiskStats, "Disk Statistics"},
    {IDM_DELETETREE, &hwndTreeDelete, "Tree Delete Utility"},
};

TEST_F(StartUp, EachToolCommandOpensItsDialogModeless) {
  Start();
  Restore();
  for (const ToolCase& tool : toolCases) {
    SCOPED_TRACE(tool.title);
    WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(tool.command), MPFROM2SHORT(CMDSRC_MENU, 0));
    pm.pump();
    ASSERT_NE(*tool.handle, 0u);
    EXPECT_EQ(hwndActiveTool, *tool.handle);
    EXPECT_NE(pm.screenText().find(tool.title), std::string::npos) << pm.screenText();
    // Each tool is closed before the next command, so every round starts with no tool open.
    WinSendDlgItemMsg(*tool.handle, IDC_EXIT, BM_CLICK, MPVOID, MPVOID);
    pm.pump();
    EXPECT_EQ(*tool.handle, 0u);
    EXPECT_EQ(hwndActiveTool, 0u);
  }
}

TEST_F(StartUp, AToolWhoseDialogCannotBeLoadedLeavesNothingOpen) {
  // A module without the tool dialogs.
  static const RESOURCE none[] = {{RT_DIALOG, 1, nullptr, 0}};
  // Its single entry is dialog 1 without data, so none of the tools' dialogs can be found in it.
  static const RESOURCEMODULE empty{none, 1};
  Start();
  // Swapped in after Start, because the main window needs the full resources to be made.
  WinBindResources(&empty);
  for (const ToolCase& tool : toolCases) {
    *tool.handle = 77;
    // Sent rather than posted, so the outcome can be read at once. The 77 put in the handle
    // beforehand shows that the 0 was really stored.
    WinSendMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(tool.command), MPFROM2SHORT(CMDSRC_MENU, 0));
    EXPECT_EQ(*tool.handle, 0u) << tool.title;
    EXPECT_EQ(hwndActiveTool, 0u) << tool.title;
  }
  // The binding outlasts this test, so the usual resources go back for the ones that follow.
  BindTestResources();
}

// The whole run in a process of its own: start, Alt+F4 on the restored window, exit code 0.
// The child runs this body afresh and ends through exit(), which runs no destructor of its
// frame: its sandboxes are made inside this process's one, which this process removes.
TEST(WholeRun, EndsWithCodeZeroAfterAltF4) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Sandbox outer;
  const char* old = std::getenv("KESTO_TEST_TMP");
  const std::string saved = old ? old : "";
  setenv("KESTO_TEST_TMP", outer.root.c_str(), 1);
  EXPECT_EXIT(
      {
        Sandbox box;
        testing_pm::HeadlessPm pm;
        BindTestResources();
        display::HeadlessBackend* backend = &pm.backend();
        std::thread([backend] {
          auto shown = [backend](const char* text) {
            for (int tries = 0; tries < 2500; ++tries) {
              for (const std::string& line : backend->screenLines())
                if (line.find(text) != std::string::npos) return true;
              std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return false;
          };
          if (!shown("Kesto - v1.3")) std::_Exit(3);
          display::KeyEvent key;
          key.key = display::Key::Enter;
          backend->injectKey(key);
          if (!shown("Help")) std::_Exit(4);
          key.key = display::Key::F4;
          key.alt = true;
          backend->injectKey(key);
        }).detach();
        KestoMain();
      },
      ::testing::ExitedWithCode(0), "");
  if (old) {
    setenv("KESTO_TEST_TMP", saved.c_str(), 1);
  } else {
    unsetenv("KESTO_TEST_TMP");
  }
}

}  // namespace
}  // namespace app_test
