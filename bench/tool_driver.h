// What the headless drivers share: a stand-in main window with the program's menu on a
// headless display (cells or pixels), a tool dialog opened as the menu opens it and its Ok run
// to SE_DONE, the list read back, and the dialog's own command run with the confirmation off.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "dialogs/globals.h"
#include "platform/display/headless.h"
#include "platform/display/pixelheadless.h"
#include "platform/display/x11/x11.h"
#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

inline HAB habBench;
inline HMQ hmqBench;
// A message box that came up during the run: a driver has nobody to answer it, so it answers
// it itself and the run fails with the box's text.
inline BOOL boxAnsweredBench;
inline PFNWP pfnToolBench;
#define UM_ANSWERBOX (WM_USER + 0x700)

// The box's caption and texts, on one line.
inline VOID PrintBoxBench(HWND hwndBox) {
  CHAR text[256];
  WinQueryWindowText(hwndBox, sizeof text, text);
  fprintf(stderr, "bench: a message box came up: %s:", text);
  for (HWND child = WinQueryWindow(hwndBox, QW_TOP, FALSE); child; child = WinQueryWindow(child, QW_NEXT, FALSE)) {
    if (WinQueryWindowText(child, sizeof text, text) > 0) fprintf(stderr, " %s", text);
  }
  fputc('\n', stderr);
}

// The tool's dialog procedure, watched: a modal box disables the dialog while it waits for an
// answer; the note posted then reaches the dialog through the box's own message loop.
inline MRESULT WatchToolBench(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ENABLE && !SHORT1FROMMP(mp1)) WinPostMsg(hwnd, UM_ANSWERBOX, MPVOID, MPVOID);
  if (msg != UM_ANSWERBOX) return pfnToolBench(hwnd, msg, mp1, mp2);
  const HWND hwndBox = WinQueryActiveWindow(HWND_DESKTOP, FALSE);
  if (hwndBox && hwndBox != hwnd) {
    PrintBoxBench(hwndBox);
    boxAnsweredBench = TRUE;
    WinDismissDlg(hwndBox, MBID_OK);
  }
  return 0;
}

inline VOID PumpBench(BOOL (*done)()) {
  QMSG qmsg;
  while (!done() && WinGetMsg(habBench, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(habBench, &qmsg);
}

inline BOOL UsageOk(int argc, char** argv, int minArgs, int maxArgs, const char* usage) {
  if (argc >= minArgs && argc <= maxArgs && strlen(argv[1]) >= 2 && argv[1][1] == ':') return TRUE;
  fprintf(stderr, "usage: %s %s\n", argv[0], usage);
  return FALSE;
}

// The screen the driver draws on: the headless cell screen of a terminal; with
// BENCH_DISPLAY=pixels the headless pixel one, 80 x 25 characters of the system font, as a
// window shows it; with BENCH_DISPLAY=x11 the desktop of DISPLAY, at the scale of KESTO_SCALE.
inline std::unique_ptr<display::Backend> BenchDisplay() {
  const char* chosen = getenv("BENCH_DISPLAY");
  if (chosen && strcmp(chosen, "pixels") == 0) return std::make_unique<display::HeadlessPixelBackend>();
  if (chosen && strcmp(chosen, "x11") == 0) {
    const char* scale = getenv("KESTO_SCALE");
    std::string error;
    std::unique_ptr<display::Backend> desktop = display::OpenX11Window(scale ? atoi(scale) : 0, &error);
    if (!desktop) {
      fprintf(stderr, "bench: %s\n", error.c_str());
      exit(1);
    }
    return desktop;
  }
  return std::make_unique<display::HeadlessBackend>(80, 25);
}

// What a tool dialog needs of the main window: a frame and client to centre over, a menu to
// disable, the start-up settings and the scan stack, on the display given. The tools' settings
// may be changed from here on.
inline BOOL StartBench(char** argv, std::unique_ptr<display::Backend> screen = BenchDisplay()) {
  DosStartup(1, argv);
  display::InstallBackend(std::move(screen));
  WinBindResources(&kestoResources);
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

// Opens the tool's dialog with START_DIR typed as its path; the dialog is in *tool.phwndTool.
// False, with a message, when the start directory cannot be made current (Ok would say so in
// a message box that waits for a key).
inline BOOL OpenToolBench(char** argv, const TOOLROW& tool) {
  HWND* phwnd = tool.phwndTool;
  pfnToolBench = tool.pfnDlgProc;
  *phwnd = WinLoadDlg(HWND_DESKTOP, hwndClient, WatchToolBench, 0, tool.idDialog, nullptr);
  hwndActiveTool = *phwnd;
  const char* dir = argv[1];
  const USHORT drive = (USHORT)((dir[0] & ~0x20) - 'A' + 1);
  if (DosSelectDisk(drive) != 0 || DosChDir(dir[2] ? dir + 2 : "\\", 0) != 0) {
    fprintf(stderr, "%s: cannot make %s current\n", argv[0], dir);
    return FALSE;
  }
  WinSetDlgItemText(*phwnd, IDC_DRIVEPATH, dir);
  return TRUE;
}

inline VOID PressBench(HWND hwnd, USHORT id) {
  WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

// Presses Ok and handles the events until SE_DONE and the scan thread's end; false when it did
// not start or a message box came up.
inline BOOL ScanToolBench(const char* program, HWND hwnd) {
  PressBench(hwnd, IDC_OK);
  if (!scanRunning) {
    fprintf(stderr, "%s: the scan did not start\n", program);
    return FALSE;
  }
  PumpBench([] { return (BOOL)(scanRunning == 0); });
  while (scanThreadsEnded != scanThreadsStarted) std::this_thread::yield();
  return !boxAnsweredBench;
}

inline LONG ListCountBench(HWND hwnd) {
  return (LONG)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

inline VOID CloseToolBench(HWND hwnd) {
  PressBench(hwnd, IDC_EXIT);
  WinDestroyWindow(hwndFrame);
  WinDestroyMsgQueue(hmqBench);
  WinTerminate(habBench);
  free(scanStack);
  scanStack = nullptr;
}

// argv: START_DIR [FILESPEC]. Prints to standard error how many entries the scan listed and
// how many are left after the command (none after a whole run); exit code 1 when any are left.
inline int RunToolBench(int argc, char** argv, const TOOLROW& tool, USHORT idCommand) {
  if (!UsageOk(argc, argv, 2, 3, "START_DIR [FILESPEC]")) return 2;
  if (!StartBench(argv)) return 1;
  ToolSettings* settings = tool.savedSettings;
  settings->confirmDelete = 0;
  if (argc > 2) snprintf(settings->fileSpec, sizeof settings->fileSpec, "%s", argv[2]);
  HWND* phwnd = tool.phwndTool;
  if (!OpenToolBench(argv, tool) || !ScanToolBench(argv[0], *phwnd)) return 1;
  LONG listed = ListCountBench(*phwnd);
  PressBench(*phwnd, idCommand);
  LONG left = ListCountBench(*phwnd);
  fprintf(stderr, "listed=%ld left=%ld\n", (long)listed, (long)left);
  CloseToolBench(*phwnd);
  return left == 0 && !boxAnsweredBench ? 0 : 1;
}
