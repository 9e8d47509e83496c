// The program's shell on the headless display, drives mapped into a sandbox: the main window
// made by the entry's start-up, stand-in tool dialogs of the tests' own, and a watcher that
// answers modal windows from another thread.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/headless.h"
#include "support/sandbox.h"

#include "platform/pmwin.h"

namespace app_test {

// Dialogs of the tests' own, bound beside the program's resources.
enum : USHORT {
  IDD_STANDIN = 9000,  // a small tool dialog with an Exit button
  IDD_WIDE = 9001,     // 75 x 23 cells: wider and taller than the main window's client area
};

// The program's resources and the stand-in dialogs as module 0.
void BindTestResources();

// A tool dialog of the test's own: it disables the main menu while it is open and gives it
// back at Exit, as every tool does.
MRESULT StandInToolProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Waits on its own thread until `text` stands on the screen, keeps that screen, then lets
// `answer` inject the input that dismisses the window. Stops looking once finish() is called.
class ModalWatch {
 public:
  using Answer = std::function<void(display::HeadlessBackend&, const std::vector<std::string>&)>;
  ModalWatch(display::HeadlessBackend& backend, std::string text, Answer answer);
  ~ModalWatch();
  // Ends the watch; true when the text was seen.
  bool finish();
  const std::vector<std::string>& screen() const { return screen_; }
  std::string screenText() const;

 private:
  std::atomic<bool> stop_{false};
  bool seen_ = false;
  std::vector<std::string> screen_;
  std::thread thread_;
};

// Answers for ModalWatch.
ModalWatch::Answer PressKey(display::Key key);
// Clicks the first cell where `label` stands.
ModalWatch::Answer Click(std::string label);

// The main window as the entry makes it, before and after its start-up message.
class AppTest : public SandboxTest {
 protected:
  AppTest();
  ~AppTest() override;

  // The entry up to its message loop; then UM_STARTUP handled.
  void Start();
  // Teardown as the entry's end does it, without ending the process.
  void End();
  // Restores the minimized main window with Enter on its icon.
  void Restore();

  testing_pm::HeadlessPm pm;
  bool ended = false;
};

}  // namespace app_test
