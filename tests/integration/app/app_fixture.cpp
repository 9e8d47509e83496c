/*
 * Runs the program's main window on the headless display for a test and tears it down again. The
 * constructor binds the resources that Start needs, and the destructor ends what a test left
 * running. A modal window holds the test's thread in its own loop, so a ModalWatch made beforehand
 * polls the screen from a second thread and injects the answer.
 */
#include "app_fixture.h"

#include <vector>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/controls.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/scanthread.h"
#include "support/gestures.h"
#include "support/kestoprogram.h"

namespace app_test {

using namespace resources;

namespace {

const DLGCONTROL standInControls[] = {
    PushButton(IDC_EXIT, "Exit", 60, 4, 38, 13, kDefault),
    LText(kNoId, "Stand-in tool", 8, 30, 100, 8),
};
const DLGTEMPLATE standInDialog =
    Dialog(IDD_STANDIN, "Stand-in Tool", 8, 8, 160, 56, standInControls);

const DLGCONTROL wideControls[] = {
    PushButton(IDC_OK, "Ok", 130, 4, 38, 13, kDefault),
};
const DLGTEMPLATE wideDialog = Dialog(IDD_WIDE, "Wide Dialog", 0, 0, 300, 184, wideControls);

}  // namespace

void BindTestResources() {
  // Static, like the module below, so that the pointers handed over stay valid after the return;
  // later fixtures bind the same module again.
  static const std::vector<RESOURCE> resources = [] {
    std::vector<RESOURCE> all(kestoResources.pResources,
                              kestoResources.pResources + kestoResources.cResources);
    all.push_back({RT_DIALOG, IDD_STANDIN, &standInDialog, sizeof standInDialog});
    all.push_back({RT_DIALOG, IDD_WIDE, &wideDialog, sizeof wideDialog});
    return all;
  }();
  static const RESOURCEMODULE module{resources.data(), static_cast<USHORT>(resources.size())};
  WinBindResources(&module);
}

MRESULT StandInToolProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CenterDialog(hwndFrame, hwndClient, hwnd);
      DisableMainMenu();
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == IDC_EXIT) {
        EnableMainMenu();
        WinDestroyWindow(hwnd);
        hwndActiveTool = 0;
        // The window is destroyed by now, so the default procedure must not get this command.
        return 0;
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// thread_ is declared last, so the other members are initialised before the thread can use them.
// The backend is held by reference and must outlive the watch.
ModalWatch::ModalWatch(display::HeadlessBackend& backend, std::string text, Answer answer)
    : thread_([this, &backend, text = std::move(text), answer = std::move(answer)] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop_ && std::chrono::steady_clock::now() < end) {
          std::vector<std::string> lines = backend.screenLines();
          for (const std::string& line : lines) {
            // Matched within one screen row: a text that wraps is not found.
            if (line.find(text) == std::string::npos) continue;
            seen_ = true;
            // Kept before the answer, which may take the window off the screen.
            screen_ = lines;
            answer(backend, lines);
            return;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Never leave a modal loop waiting: a window that did not show its text is closed too.
        if (!stop_) PressKey(display::Key::Esc)(backend, {});
      }) {}

ModalWatch::~ModalWatch() { finish(); }

bool ModalWatch::finish() {
  stop_ = true;
  // The join makes seen_ and screen_ safe to read, as the thread writes them without a lock. A
  // second call, as from the destructor, finds nothing to join.
  if (thread_.joinable()) thread_.join();
  return seen_;
}

std::string ModalWatch::screenText() const {
  std::string all;
  for (const std::string& line : screen_) all += line + "\n";
  return all;
}

ModalWatch::Answer PressKey(display::Key key) {
  return [key](display::HeadlessBackend& backend, const std::vector<std::string>&) {
    display::KeyEvent e;
    e.key = key;
    backend.injectKey(e);
  };
}

ModalWatch::Answer Click(std::string label) {
  return [label](display::HeadlessBackend& backend, const std::vector<std::string>& lines) {
    for (int y = 0; y < static_cast<int>(lines.size()); ++y) {
      const size_t at = lines[y].find(label);
      if (at == std::string::npos) continue;
      int x = 0;
      // Turns a byte offset into a column by skipping UTF-8 continuation bytes: in "│ Ok" the O is
      // at byte 4 but in column 2.
      for (size_t i = 0; i < at; ++i)
        if ((static_cast<unsigned char>(lines[y][i]) & 0xC0) != 0x80) ++x;
      testing_pm::InjectClick(backend, x, y);
      return;
    }
  };
}

AppTest::AppTest() { BindTestResources(); }

AppTest::~AppTest() {
  // Covers a test that stopped early; ended keeps KestoEnd from running twice.
  if (!ended && hwndFrame) End();
  testing_pm::ForgetProgramGlobals();
}

void AppTest::Start() {
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(KestoStart());
  pm.pump();
}

void AppTest::End() {
  KestoEnd();
  ended = true;
}

void AppTest::Restore() {
  // Enter goes to the active window: the icon, unless a test has activated another.
  WinSetActiveWindow(HWND_DESKTOP, hwndFrame);
  pm.key(display::Key::Enter);
  SWP swp;
  WinQueryWindowPos(hwndFrame, &swp);
  ASSERT_FALSE(swp.fs & SWP_MINIMIZE) << pm.screenText();
}

}  // namespace app_test
