// What the headless drivers of the destructive tools share: a stand-in main window with the
// program's menu on the headless display, the tool dialog opened as the menu opens it, Ok run
// to SE_DONE, then the tool's own command with the confirmation off.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "dialogs/globals.h"
#include "platform/display/headless.h"
#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

inline HAB habBench;
inline HMQ hmqBench;

inline VOID PumpBench(BOOL (*done)()) {
  QMSG qmsg;
  while (!done() && WinGetMsg(habBench, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(habBench, &qmsg);
}

// What the tool dialog needs of the main window: a frame and client to centre over, a menu to
// disable, the settings at their start-up values and the scan stack.
inline BOOL StartBenchMain() {
  DosSemClear(&ScanFinishedSem);
  DosSemClear(&HandshakeSem);
  habBench = WinInitialize(0);
  hmqBench = WinCreateMsgQueue(habBench, 0);
  if (!WinRegisterClass(habBench, "BenchMain", WinDefWindowProc, 0, 0)) return FALSE;
  ULONG flCreate = FCF_TITLEBAR | FCF_MENU;
  hwndFrame = WinCreateStdWindow(HWND_DESKTOP, (ULONG)WS_VISIBLE, &flCreate, "BenchMain", "", 0,
                                 0, 1, &hwndClient);
  if (!hwndFrame) return FALSE;
  hwndMenu = WinWindowFromID(hwndFrame, FID_MENU);
  SetDefaultSettings();
  scanStack = malloc(24000);
  return scanStack != nullptr;
}

inline VOID EndBenchMain() {
  WinDestroyWindow(hwndFrame);
  WinDestroyMsgQueue(hmqBench);
  WinTerminate(habBench);
  free(scanStack);
  scanStack = nullptr;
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
  if (!StartBenchMain()) return 1;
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
  EndBenchMain();
  return left == 0 ? 0 : 1;
}
