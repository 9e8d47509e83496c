// The program itself in the test process, on the display that the test's session installed:
// started as its entry starts it and ended as its teardown ends it, with the globals that a
// run leaves behind put back for the next one. Link kesto_app to use it.
#pragma once

#include <chrono>
#include <thread>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"

namespace testing_pm {

// The real program keeps these until it ends; each test starts afresh.
inline void ForgetProgramGlobals() {
  ScanFree(scanStack);
  scanStack = nullptr;
  ScanFree(hinitKesto.pszHelpWindowTitle);
  ScanFree(hinitKesto.pszHelpLibraryName);
  hinitKesto = HELPINIT{};
  hwndFrame = hwndClient = hwndMenu = hwndHelpInstance = 0;
  hwndActiveTool = hwndPrefs = 0;
}

class KestoProgram {
 public:
  KestoProgram() {
    WinBindResources(&kestoResources);
    started_ = KestoStart();
  }
  ~KestoProgram() {
    // A scan thread posts its last event just before it ends: the queue goes only after that.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scanThreadsEnded != scanThreadsStarted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    KestoEnd();
    ForgetProgramGlobals();
  }
  KestoProgram(const KestoProgram&) = delete;
  KestoProgram& operator=(const KestoProgram&) = delete;

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace testing_pm
