// The program itself in the test process, on the display that the test's session installed:
// started as its entry starts it and ended as its teardown ends it, with the globals that a
// run leaves behind put back for the next one. Link kesto_app to use it.
#pragma once

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "resources/resources.h"
#include "scan/enumerate.h"
#include "scan/scanthread.h"

namespace testing_pm {

class KestoProgram {
 public:
  KestoProgram() {
    WinBindResources(&kestoResources);
    started_ = KestoStart();
  }
  ~KestoProgram() {
    KestoEnd();
    ScanFree(scanStack);
    scanStack = nullptr;
    ScanFree(hinitKesto.pszHelpWindowTitle);
    ScanFree(hinitKesto.pszHelpLibraryName);
    hinitKesto = HELPINIT{};
    hwndFrame = hwndClient = hwndMenu = hwndHelpInstance = 0;
    hwndActiveTool = hwndPrefs = 0;
  }
  KestoProgram(const KestoProgram&) = delete;
  KestoProgram& operator=(const KestoProgram&) = delete;

  bool started() const { return started_; }

 private:
  bool started_ = false;
};

}  // namespace testing_pm
