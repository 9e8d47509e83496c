/*
 * Runs the program from start-up to process exit and handles its main window's messages.
 * KestoStart creates the queue, help instance and windows, then posts UM_STARTUP, so the title,
 * placement, default settings and scan stack wait until KestoRun dispatches messages. After that,
 * menu commands open tool dialogs, the help panels or the About box. hwndActiveTool and scanStack
 * are shared state: while a tool is active the window refuses to close, and otherwise closing
 * frees the stack.
 */
#include "app/kesto.h"

#include "app/about.h"
#include "app/helpinit.h"
#include "dialogs/globals.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "tools/tooltable.h"

HAB habKesto;
HMQ hmqKesto;
HELPINIT hinitKesto;
HWND hwndHelpInstance;
static QMSG qmsgKesto;

// The Help Manager asks the main window which panel is its keys help.
#define KEYS_HELP_PANEL 143

BOOL KestoStart(VOID) {
  DosSemClear(&ScanFinishedSem);
  DosSemClear(&HandshakeSem);
  hwndActiveTool = 0;
  // The record must be filled before WinCreateHelpInstance reads it below.
  FillHelpInit(&hinitKesto);
  habKesto = WinInitialize(0);
  hmqKesto = WinCreateMsgQueue(habKesto, 0);
  hwndHelpInstance = WinCreateHelpInstance(habKesto, &hinitKesto);
  if (!WinRegisterClass(habKesto, "KESTOClass", KESTOPROC, CS_SIZEREDRAW, 0)) return FALSE;
  ULONG flCreate = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON |
                   FCF_MAXBUTTON | FCF_TASKLIST;
  hwndFrame = WinCreateStdWindow(HWND_DESKTOP, (ULONG)WS_VISIBLE | FS_ICON, &flCreate,
                                 "KESTOClass", "", 0, 0, 1, &hwndClient);
  if (!hwndFrame) return FALSE;
  hwndMenu = WinWindowFromID(hwndFrame, FID_MENU);
  // The help table knows the main window by this id.
  WinSetWindowUShort(hwndFrame, QWS_ID, 1);
  WinAssociateHelpInstance(hwndHelpInstance, hwndFrame);
  WinPostMsg(hwndFrame, UM_STARTUP, MPVOID, MPVOID);
  return TRUE;
}

VOID KestoRun(VOID) {
  while (WinGetMsg(habKesto, &qmsgKesto, 0, 0, 0)) WinDispatchMsg(habKesto, &qmsgKesto);
}

VOID KestoEnd(VOID) {
  WinDestroyWindow(hwndFrame);
  WinDestroyHelpInstance(hwndHelpInstance);
  WinDestroyMsgQueue(hmqKesto);
  WinTerminate(habKesto);
}

VOID KestoMain(VOID) {
  // A failed start skips KestoEnd, and DosExit ends the process directly.
  if (KestoStart()) {
    KestoRun();
    KestoEnd();
  }
  DosExit(EXIT_PROCESS, 0);
}

VOID PlaceMainWindow(HWND hwndMainFrame) {
  RECTL rclScreen;
  WinQueryWindowRect(HWND_DESKTOP, &rclScreen);
  // The top left corner and the size, in dialog units.
  POINTL aptl[2] = {{2, 193}, {280, 190}};
  // Converts dialog units to pixels. Screen coordinates run upwards from the bottom, so the
  // window's lower edge lies 193 units below the screen top; with a height of 190, its upper edge
  // is 3 units below it.
  WinMapDlgPoints(HWND_DESKTOP, aptl, 2, TRUE);
  if (!WinSetWindowPos(hwndMainFrame, HWND_TOP, (SHORT)aptl[0].x,
                       (SHORT)(rclScreen.yTop - aptl[0].y), (SHORT)aptl[1].x, (SHORT)aptl[1].y,
                       SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_MINIMIZE))
    DosExit(EXIT_PROCESS, 0);
}

static MRESULT StartUp(HWND hwnd) {
  WinSetWindowText(hwndFrame, "Kesto - v1.3");
  PlaceMainWindow(hwndFrame);
  SetDefaultSettings();
  // This one block serves the whole run until Close frees it. Without it, WM_QUIT ends the loop
  // and KestoEnd still tears everything down.
  scanStack = ScanAlloc(hwnd, 24000);
  if (!scanStack) WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
  return 0;
}

static MRESULT Paint(HWND hwnd) {
  HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  RECTL rcl;
  WinQueryWindowRect(hwnd, &rcl);
  // WinFillRect takes a colour index while WinQuerySysColor gives an RGB value, hence the
  // conversion.
  WinFillRect(hps, &rcl,
              GpiQueryColorIndex(hps, 0, WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)));
  WinEndPaint(hps);
  return 0;
}

static MRESULT Close(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  // An active tool may still need scanStack, so the close is swallowed with a beep before anything
  // is freed.
  if (hwndActiveTool) {
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    return 0;
  }
  // A second close queued before the loop ends must not free the block again.
  ScanFree(scanStack);
  scanStack = nullptr;
  // The default handling of WM_CLOSE posts WM_QUIT, which ends KestoRun.
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

static MRESULT Command(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  USHORT idCommand = SHORT1FROMMP(mp1);
  if (const TOOLROW* tool = FindTool(idCommand)) {
    *tool->phwndTool = WinLoadDlg(HWND_DESKTOP, hwnd, tool->pfnDlgProc, 0, tool->idDialog, nullptr);
    // WinLoadDlg returns without waiting for the dialog to end, but WM_INITDLG has already run by
    // then, before either handle is stored here. A failed load stores 0, so closing stays
    // possible.
    hwndActiveTool = *tool->phwndTool;
    return 0;
  }
  switch (idCommand) {
    case IDM_HELPFORHELP:
      WinSendMsg(hwndHelpInstance, HM_DISPLAY_HELP, MPVOID, MPVOID);
      break;
    case IDM_EXTENDEDHELP:
      WinSendMsg(hwndHelpInstance, HM_EXT_HELP, MPVOID, MPVOID);
      break;
    case IDM_KEYSHELP:
      // The Help Manager answers this by sending HM_QUERY_KEYS_HELP, for which KESTOPROC returns
      // the panel number.
      WinSendMsg(hwndHelpInstance, HM_KEYS_HELP, MPVOID, MPVOID);
      break;
    case IDM_HELPINDEX:
      WinSendMsg(hwndHelpInstance, HM_HELP_INDEX, MPVOID, MPVOID);
      break;
    case IDM_ABOUT:
      WinDlgBox(HWND_DESKTOP, hwnd, ABOUTKESTOPROC, 0, IDD_ABOUT, nullptr);
      return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT KESTOPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
      return Command(hwnd, msg, mp1, mp2);
    case WM_PAINT:
      return Paint(hwnd);
    case WM_CLOSE:
      return Close(hwnd, msg, mp1, mp2);
    case HM_QUERY_KEYS_HELP:
      return MRFROMSHORT(KEYS_HELP_PANEL);
    case UM_STARTUP:
      return StartUp(hwnd);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
