#include "tools/toolframe.h"

#include <cstdio>
#include <cstring>

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"

int foundCount;
USHORT toolDrive;
// Entries of this run that the list box had no memory for.
static int entriesNotListed;

static VOID EnableItem(HWND hwnd, USHORT id, BOOL enable) {
  WinEnableWindow(WinWindowFromID(hwnd, id), enable);
}

static VOID EnableItems(HWND hwnd, const USHORT* ids, BOOL enable) {
  for (; ids && *ids; ++ids) EnableItem(hwnd, *ids, enable);
}

VOID FrameSetButtons(const TOOLROW* row, HWND hwnd, BOOL running) {
  EnableItem(hwnd, IDC_OK, !running);
  EnableItem(hwnd, IDC_EXIT, !running);
  if (row->idPrefs) EnableItem(hwnd, IDC_OPTIONS, !running);
  EnableItems(hwnd, row->resultButtons, !running);
  EnableItems(hwnd, row->otherButtons, !running);
  EnableItem(hwnd, IDC_HELP, !running);
  EnableItem(hwnd, IDC_CANCEL, running);
}

VOID FrameFocusField(const TOOLROW* row, HWND hwnd) {
  if (row->hasFileSpec) {
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_FILESPEC));
    return;
  }
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_DRIVEPATH));
  WinSendDlgItemMsg(hwnd, IDC_DRIVEPATH, EM_SETSEL, MPFROM2SHORT(0, 32767), MPVOID);
}

VOID FrameShowFoundCount(HWND hwnd) {
  CHAR text[16];
  FormatCount(text, foundCount);
  WinSetDlgItemText(hwnd, IDC_FOUNDCOUNT, text);
}

BOOL FrameShowDrivePath(HWND hwnd) {
  CHAR pathText[81] = " :\\";
  ULONG driveMap;
  DosQCurDisk(&toolDrive, &driveMap);
  pathText[0] = (CHAR)(64 + toolDrive);
  BOOL answers = CheckDrive(hwnd, toolDrive, nullptr, 0);
  if (answers) {
    USHORT cbPath = 78;
    // A directory too long for the field shows as the bare drive.
    if (DosQCurDir(toolDrive, (PBYTE)pathText + 3, &cbPath) != NO_ERROR) pathText[3] = '\0';
  }
  WinSetDlgItemText(hwnd, IDC_DRIVEPATH, pathText);
  return answers;
}

static MRESULT InitTool(const TOOLROW* row, HWND hwnd) {
  activeSettings = *row->savedSettings;
  CenterDialog(hwndFrame, hwndClient, hwnd);
  DisableMainMenu();
  EnableItems(hwnd, row->resultButtons, FALSE);
  EnableItem(hwnd, IDC_CANCEL, FALSE);
  if (row->hasList) WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEALL, MPVOID, MPVOID);
  if (row->hasFileSpec) WinSetDlgItemText(hwnd, IDC_FILESPEC, activeSettings.fileSpec);
  BOOL answers = FrameShowDrivePath(hwnd);
  if (row->pfnInit) row->pfnInit(hwnd, toolDrive, answers);
  scanRunning = 0;
  if (row->hasList) foundCount = 0;
  FrameFocusField(row, hwnd);
  return MRFROMSHORT(1);
}

static VOID CloseTool(const TOOLROW* row) {
  EnableMainMenu();
  WinDestroyWindow(*row->phwndTool);
  *row->phwndTool = 0;
  hwndActiveTool = 0;
}

// Returns FALSE when the thread could not be started and the dialog is gone.
static BOOL StartTool(const TOOLROW* row, HWND hwnd) {
  continueScan = 1;
  scanRunning = 1;
  entriesNotListed = 0;
  activeSettings.operation = row->operation;
  if (StartScanThread(hwnd, row->pfnWalk)) {
    FrameSetButtons(row, hwnd, TRUE);
    return TRUE;
  }
  ShowError(hwnd, "Unable to perform requested operation");
  CloseTool(row);
  return FALSE;
}

static VOID SelectTypedDrive(const CHAR* pathText) {
  if (pathText[1] != ':') return;
  UCHAR letter = (UCHAR)pathText[0];
  if (letter >= 'a' && letter <= 'z') letter = (UCHAR)(letter - 'a' + 'A');
  toolDrive = (USHORT)(letter - 64);
  DosSelectDisk(toolDrive);
}

static VOID OkTool(const TOOLROW* row, HWND hwnd) {
  if (row->hasList) {
    foundCount = 0;
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEALL, MPVOID, MPVOID);
    // Also when the checks below refuse the start: the count follows the emptied list.
    FrameShowFoundCount(hwnd);
  }
  if (row->hasFileSpec) {
    WinQueryDlgItemText(hwnd, IDC_FILESPEC, sizeof activeSettings.fileSpec, activeSettings.fileSpec);
    TrimBlanks(activeSettings.fileSpec);
  }
  CHAR pathText[81];
  WinQueryDlgItemText(hwnd, IDC_DRIVEPATH, sizeof pathText, pathText);
  TrimBlanks(pathText);
  if (row->pfnReadFields) row->pfnReadFields(hwnd);
  SelectTypedDrive(pathText);
  BOOL ready = CheckDrive(hwnd, toolDrive, pathText, 1) &&
               (!row->hasFileSpec || activeSettings.fileSpec[0] != '\0') &&
               (!row->pfnReadyToStart || row->pfnReadyToStart(hwnd));
  if (ready && !StartTool(row, hwnd)) return;
  FrameFocusField(row, hwnd);
}

static VOID ExitTool(const TOOLROW* row) {
  *row->savedSettings = activeSettings;
  CloseTool(row);
}

static MRESULT ToolCommand(const TOOLROW* row, HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case IDC_CANCEL:
      CancelScan();
      return MRFROMSHORT(0);
    case IDC_OK:
      OkTool(row, hwnd);
      return MRFROMSHORT(0);
    case IDC_EXIT:
      ExitTool(row);
      return MRFROMSHORT(0);
    case IDC_OPTIONS:
      if (!row->idPrefs) break;
      hwndPrefs = WinLoadDlg(HWND_DESKTOP, hwnd, row->pfnPrefs, 0, row->idPrefs, nullptr);
      return MRFROMSHORT(0);
    case IDC_HELP:
      return MRFROMSHORT(0);
  }
  if (row->defaultCommands) return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  return MRFROMSHORT(0);
}

// One line of the report for a cause that occurred: "1 name ... was ...", "2 names ... were ...".
static VOID AppendCause(PSZ pszText, size_t cb, int count, PCSZ pszOne, PCSZ pszMany) {
  if (count == 0) return;
  size_t cch = strlen(pszText);
  snprintf(pszText + cch, cb - cch, "%s%d %s", cch ? "\n" : "", count, count == 1 ? pszOne : pszMany);
}

// Whatever the run could not list is said once, one line a cause, so that no result is
// silently incomplete.
static VOID ReportPassedOver(HWND hwnd) {
  CHAR text[256] = "";
  AppendCause(text, sizeof text, namesPassedOver, "name longer than 80 characters was passed over",
              "names longer than 80 characters were passed over");
  AppendCause(text, sizeof text, backslashNamesPassedOver, "name holding a backslash was passed over",
              "names holding a backslash were passed over");
  AppendCause(text, sizeof text, directoriesNotRead, "directory could not be read",
              "directories could not be read");
  if (text[0]) ShowError(hwnd, text);
}

static VOID ReportNotListed(HWND hwnd) {
  if (entriesNotListed == 0) return;
  CHAR text[80];
  snprintf(text, sizeof text, "Not enough memory to list every entry found: %d left out",
           entriesNotListed);
  ShowError(hwnd, text);
}

static VOID ScanDone(const TOOLROW* row, HWND hwnd) {
  scanRunning = 0;
  continueScan = 0;
  if (row->pfnDone) row->pfnDone(hwnd);
  if (row->clearSearchingAtDone) WinSetDlgItemText(hwnd, IDC_SEARCHING, "");
  FrameSetButtons(row, hwnd, FALSE);
  FrameFocusField(row, hwnd);
  ReportPassedOver(hwnd);
  ReportNotListed(hwnd);
}

static VOID ListEntry(HWND hwnd, PCSZ text) {
  LONG lIndex = (LONG)LONGFROMMR(
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text)));
  // Counted only when listed, so that the count and the list agree.
  if (lIndex == LIT_MEMERROR) {
    ++entriesNotListed;
    return;
  }
  ++foundCount;
  FrameShowFoundCount(hwnd);
}

static MRESULT ScanEvent(const TOOLROW* row, HWND hwnd, USHORT code, MPARAM mp2) {
  PCSZ text = (PCSZ)PVOIDFROMMP(mp2);
  UCHAR action = code < sizeof row->events ? row->events[code] : (UCHAR)EV_IGNORE;
  switch (action) {
    case EV_SHOW:
      WinSetDlgItemText(hwnd, IDC_SEARCHING, text ? text : "");
      ScanFree(PVOIDFROMMP(mp2));
      DosSemClear(&HandshakeSem);
      break;
    case EV_LIST:
      // An event without text is an allocation failure, not an entry.
      if (text) ListEntry(hwnd, text);
      ScanFree(PVOIDFROMMP(mp2));
      DosSemClear(&HandshakeSem);
      break;
    case EV_SHOWONLY:
      WinSetDlgItemText(hwnd, IDC_SEARCHING, text ? text : "");
      ScanFree(PVOIDFROMMP(mp2));
      break;
    case EV_DONE:
      ScanDone(row, hwnd);
      break;
    case EV_TOOL:
      row->pfnEvent(hwnd, code, mp2);
      break;
  }
  return MRFROMSHORT(0);
}

MRESULT FrameProc(const TOOLROW* row, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return InitTool(row, hwnd);
    case WM_COMMAND:
      return ToolCommand(row, hwnd, mp1, mp2);
    case UM_SCANEVENT:
      return ScanEvent(row, hwnd, SHORT1FROMMP(mp1), mp2);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
