// The program on the headless display with its drives in a sandbox: the main window started
// as the entry starts it, tools opened from its menu commands, buttons pressed, the message
// loop run until the dialog has what the test waits for, and message boxes answered.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pmwin.h"
#include "support/headless.h"
#include "support/sandbox.h"

class ToolTest : public SandboxTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes drive:\dir current ("C:\WORK", or "C:" for the root).
  void SetCurrent(const std::string& dir);
  // The menu command, as the main window receives it; the new dialog's handle.
  HWND OpenTool(USHORT idCommand);
  // A push button pressed: the command the button sends, handled before this returns.
  void Press(HWND hwnd, USHORT idButton);
  // Ok pressed and the scan run to its SE_DONE.
  void RunScan(HWND hwnd);
  void SetText(HWND hwnd, USHORT id, const std::string& text);
  std::string Text(HWND hwnd, USHORT id);
  bool Enabled(HWND hwnd, USHORT id);
  std::vector<std::string> ListEntries(HWND hwnd);
  // Handles messages until done() holds; fails the test after ten seconds.
  void PumpUntil(const std::function<bool()>& done);
  // Handles every message that is waiting.
  void Pump();
  void WaitScanThreadEnded();

  // The screen while each message box stood on it, one entry a box; answered with Enter. A
  // copy taken under the watcher's lock.
  std::vector<std::string> MessageBoxes();
  void ClearMessageBoxes();

  testing_pm::HeadlessPm pm;

 private:
  void WatchMessageBoxes();

  std::vector<std::string> messageBoxes;

  std::atomic<bool> watching{false};
  std::thread watcher;
  std::mutex boxesMutex;
};
