// What the headless drivers of the destructive tools share: the program started as its entry
// starts it on the headless display, the tool dialog opened as the menu opens it, Ok run to
// SE_DONE, then the tool's own command with the confirmation off.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "platform/display/headless.h"
#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"

inline VOID PumpBench(BOOL (*done)()) {
  QMSG qmsg;
  while (!done() && WinGetMsg(habKesto, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(habKesto, &qmsg);
}

// argv: START_DIR [FILESPEC]. Prints to standard error how many entries the scan listed and
// how many are left after the command (none after a whole run); exit code 1 when any are left.
inline int RunToolBench(int argc, char** argv, PFNWP pfnDlgProc, USHORT idDialog, HWND* phwnd,
                        ToolSettings* settings, USHORT idCommand) {
  if (argc < 2 || strlen(argv[1]) < 2 || argv[1][1] != ':') {
    fprintf(stderr, "usage: %s START_DIR [FILESPEC]\n", argv[0]);
    return 2;
  }
  DosStartup(argc, argv);
  display::InstallBackend(std::make_unique<display::HeadlessBackend>(80, 25));
  WinBindResources(&kestoResources);
  if (!KestoStart()) return 1;
  PumpBench([] { return (BOOL)(scanStack != nullptr); });
  settings->confirmDelete = 0;
  if (argc > 2) snprintf(settings->fileSpec, sizeof settings->fileSpec, "%s", argv[2]);
  *phwnd = WinLoadDlg(HWND_DESKTOP, hwndClient, pfnDlgProc, 0, idDialog, nullptr);
  hwndActiveTool = *phwnd;
  WinSetDlgItemText(*phwnd, IDC_DRIVEPATH, argv[1]);
  WinSendMsg(*phwnd, WM_COMMAND, MPFROMSHORT(IDC_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  if (!scanRunning) {
    fprintf(stderr, "%s: the scan did not start\n", argv[0]);
    return 1;
  }
  PumpBench([] { return (BOOL)(scanRunning == 0); });
  while (scanThreadsEnded != scanThreadsStarted) std::this_thread::yield();
  LONG listed = (LONG)LONGFROMMR(WinSendDlgItemMsg(*phwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  WinSendMsg(*phwnd, WM_COMMAND, MPFROMSHORT(idCommand), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  LONG left = (LONG)LONGFROMMR(WinSendDlgItemMsg(*phwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  fprintf(stderr, "listed=%ld left=%ld\n", (long)listed, (long)left);
  WinSendMsg(*phwnd, WM_COMMAND, MPFROMSHORT(IDC_EXIT), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  KestoEnd();
  return left == 0 ? 0 : 1;
}
