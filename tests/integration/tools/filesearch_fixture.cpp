/*
 * Starts the program on a headless screen, drives its dialogs by messages from the test's thread,
 * and shuts it down again. A second thread polls the screen for error boxes, records their text
 * and answers them, because the test's thread is held inside a box until it closes. The two share
 * the recorded texts under a mutex, and an atomic flag ends the polling. Scans run on a thread of
 * their own, so a test handles messages until the scan is over and then waits for that thread.
 */
#include "integration/tools/filesearch_fixture.h"

#include <chrono>
#include <cstring>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "support/kestoprogram.h"

namespace {

bool ScreenHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

void ToolTest::SetUp() {
  WinBindResources(&kestoResources);
  ASSERT_TRUE(KestoStart());
  PumpUntil([] { return scanStack != nullptr; });
  watching = true;
  watcher = std::thread([this] { WatchMessageBoxes(); });
}

void ToolTest::TearDown() {
  // A running scan is cancelled and its messages handled first, because the wait for its thread
  // handles none. The watcher is joined before the program ends, as it reads the program's screen.
  if (scanRunning) {
    CancelScan();
    Pump();
  }
  WaitScanThreadEnded();
  watching = false;
  watcher.join();
  if (hwndActiveTool) {
    Press(hwndActiveTool, IDC_EXIT);
  }
  KestoEnd();
  testing_pm::ForgetProgramGlobals();
}

// A box stands on the screen until it is answered: take its text, press Enter, and wait for
// it to go before looking for the next one.
void ToolTest::WatchMessageBoxes() {
  display::HeadlessBackend& screen = pm.backend();
  while (watching) {
    std::vector<std::string> lines = screen.screenLines();
    if (!ScreenHas(lines, "Kesto Error")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    {
      std::lock_guard lock(boxesMutex);
      messageBoxes.push_back(all);
    }
    // The text is stored before Enter goes out, so a test that finds the box gone also finds its
    // entry.
    screen.injectKey({display::Key::Enter});
    // Without this wait the next poll could record the same box twice. It gives up after 1000
    // rounds of 2 ms, about two seconds.
    for (int i = 0; i < 1000 && watching && ScreenHas(screen.screenLines(), "Kesto Error"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
}

std::vector<std::string> ToolTest::MessageBoxes() {
  std::lock_guard lock(boxesMutex);
  return messageBoxes;
}

void ToolTest::ClearMessageBoxes() {
  std::lock_guard lock(boxesMutex);
  messageBoxes.clear();
}

void ToolTest::SetCurrent(const std::string& dir) {
  // 'A' gives 1 and 'D' gives 4, so the letter must be a capital. The drive is selected first
  // because the path that follows has lost its letter: "C:\\work" becomes "\\work", and a bare
  // "C:" the root.
  ASSERT_EQ(DosSelectDisk((USHORT)(dir[0] - 'A' + 1)), NO_ERROR) << dir;
  std::string rest = dir.size() > 2 ? dir.substr(2) : "\\";
  ASSERT_EQ(DosChDir(rest.c_str(), 0), NO_ERROR) << dir;
}

HWND ToolTest::OpenTool(USHORT idCommand) {
  WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(idCommand), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  Pump();
  EXPECT_NE(hwndActiveTool, NULLHANDLE);
  return hwndActiveTool;
}

void ToolTest::Press(HWND hwnd, USHORT idButton) {
  WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(idButton), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

void ToolTest::RunScan(HWND hwnd) {
  Press(hwnd, IDC_OK);
  // Press has already handled Ok, so a scan that began has set scanRunning; if Ok was refused, it
  // is 0 and both waits pass at once.
  PumpUntil([] { return scanRunning == 0; });
  WaitScanThreadEnded();
}

void ToolTest::SetText(HWND hwnd, USHORT id, const std::string& text) {
  WinSetDlgItemText(hwnd, id, text.c_str());
}

std::string ToolTest::Text(HWND hwnd, USHORT id) {
  CHAR text[256] = "";
  WinQueryDlgItemText(hwnd, id, sizeof text, text);
  return text;
}

bool ToolTest::Enabled(HWND hwnd, USHORT id) {
  return WinIsWindowEnabled(WinWindowFromID(hwnd, id));
}

std::vector<std::string> ToolTest::ListEntries(HWND hwnd) {
  std::vector<std::string> entries;
  int count = (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  for (int i = 0; i < count; ++i) {
    CHAR text[256];
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
    entries.push_back(text);
  }
  return entries;
}

void ToolTest::Pump() { pm.pump(); }

// A condition that already holds handles no message. On a timeout the assertion leaves just this
// function, and the caller goes on with the failure recorded.
void ToolTest::PumpUntil(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "gave up waiting";
    // One message at a time, so that the test sees every state in between.
    QMSG qmsg;
    if (WinPeekMsg(habKesto, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
      WinDispatchMsg(habKesto, &qmsg);
    } else {
      pm::UpdateScreen();
      pm::WaitForMessages(5);
    }
  }
}

void ToolTest::WaitScanThreadEnded() {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (scanThreadsEnded != scanThreadsStarted) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "scan thread still running";
    std::this_thread::yield();
  }
}
