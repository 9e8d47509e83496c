#include "tools/filedelete.h"

#include <cstdio>
#include <cstring>

#include "app/okcancel.h"
#include "app/prefs.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/globals.h"
#include "scan/scanthread.h"
#include "tools/deletefailed.h"

BOOL RefuseHostRoot(HWND hwnd) {
  if (!ScanDescendsFromHostRoot()) return TRUE;
  WinMessageBox(HWND_DESKTOP, hwnd,
                "This would delete from the host's root directory (/) and all of its "
                "subdirectories, which Kesto refuses. To work there, map a deeper directory "
                "as a drive with KESTO_DRIVES, for example KESTO_DRIVES='C=/home/me'.",
                "Kesto Error", 0, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

static const USHORT fileDeleteResults[] = {IDC_DELETE, 0};
static const USHORT fileDeleteOthers[] = {IDC_EXCLUDE, 0};

const TOOLROW fileDeleteTool = {
    .idDialog = IDD_FILEDELETE,
    .operation = IDM_DELETEFILES,
    .savedSettings = &fileDeleteSettings,
    .phwndTool = &hwndFileDelete,
    .idPrefs = IDD_FILEDELETEPREFS,
    .pfnPrefs = PREFERENCESPROC,
    .resultButtons = fileDeleteResults,
    .otherButtons = fileDeleteOthers,
    .hasFileSpec = TRUE,
    .hasList = TRUE,
    .clearSearchingAtDone = TRUE,
    .defaultCommands = TRUE,
    // SE_SEARCHING, SE_DONE, SE_FOUND
    .events = {EV_IGNORE, EV_SHOW, EV_DONE, EV_LIST},
    .pfnReadyToStart = RefuseHostRoot,
};

VOID DeleteWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend) {
  PENUMNODE pList;
  CHAR szPath[82];
  if (fDescend && BuildSubdirList(hwndScanClient, pszDir, &pList)) {
    while (TakeSubdir(pszDir, &pList, szPath)) DeleteWalk(szPath, pszFileSpec, sOperation, fDescend);
  }

  SendScanText(SE_SEARCHING, pszDir, 81);
  if (sOperation != IDM_DELETEFILES) return;

  if (!BuildFileList(hwndScanClient, pszDir, &pList, pszFileSpec)) return;
  CHAR szFullName[82];
  while (TakeFullName(pszDir, &pList, szFullName)) {
    SendScanText(SE_FOUND, szFullName, 81);
  }
}

int ListCount(HWND hwnd) {
  return (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

VOID ReadTopEntry(HWND hwnd, PSZ pszText) {
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 81), MPFROMP(pszText));
}

VOID DropTopEntry(HWND hwnd, int cRemaining) {
  CHAR szCount[16];
  snprintf(szCount, sizeof szCount, "%8d", cRemaining);
  WinSetDlgItemText(hwnd, IDC_FOUNDCOUNT, szCount);
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEITEM, MPFROMSHORT(0), MPVOID);
}

HPOINTER ShowWaitPointer(VOID) {
  HPOINTER hptrOld = WinQueryPointer(HWND_DESKTOP);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  return hptrOld;
}

VOID WarnFailed(HWND hwnd, USHORT idDlg, PCSZ pszText, HPOINTER hptrOld) {
  WinSetPointer(HWND_DESKTOP, hptrOld);
  WinDlgBox(HWND_DESKTOP, hwnd, DELETEFAILEDDLGPROC, 0, idDlg, (PVOID)pszText);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
}

VOID ExcludeSelected(HWND hwnd) {
  int cLeft = ListCount(hwnd);
  for (;;) {
    LONG lSelected = (LONG)LONGFROMMR(
        WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    if (lSelected < 0) return;
    int cNow = (int)LONGFROMMR(
        WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEITEM, MPFROMLONG(lSelected), MPVOID));
    // An entry the list refuses to delete would be answered again and again.
    if (cNow == cLeft) return;
    cLeft = cNow;
  }
}

USHORT DeleteAnyFile(PCSZ pszFullName) {
  USHORT rc = DosDeleteAny(pszFullName, 0);
  // A refused file is left normal, as making it normal before the delete would have left it.
  if (rc == ERROR_ACCESS_DENIED) DosSetFileMode(pszFullName, FILE_NORMAL, 0);
  return rc;
}

VOID DeleteListedFiles(HWND hwnd) {
  HPOINTER hptrOld = ShowWaitPointer();
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  CHAR szName[82];
  DosBeginPass();
  for (int n = ListCount(hwnd); n > 0;) {
    ReadTopEntry(hwnd, szName);
    if (DeleteAnyFile(szName) != 0) WarnFailed(hwnd, IDD_DELETEFAILED, szName, hptrOld);
    DropTopEntry(hwnd, --n);
  }
  DosEndPass();
  WinSetPointer(HWND_DESKTOP, hptrOld);
}

static VOID DeleteCommand(HWND hwnd) {
  if (activeSettings.confirmDelete &&
      WinDlgBox(HWND_DESKTOP, hwnd, OKCANCELDLGPROC, 0, IDD_FILEDELETECONFIRM, nullptr) != 1) {
    return;
  }
  WinEnableWindow(WinWindowFromID(hwnd, IDC_DELETE), FALSE);
  DeleteListedFiles(hwnd);
  foundCount = 0;
  FrameShowFoundCount(hwnd);
}

MRESULT FILEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    switch (SHORT1FROMMP(mp1)) {
      case IDC_DELETE:
        DeleteCommand(hwnd);
        return MRFROMSHORT(0);
      case IDC_EXCLUDE:
        ExcludeSelected(hwnd);
        return MRFROMSHORT(0);
    }
  }
  return FrameProc(&fileDeleteTool, hwnd, msg, mp1, mp2);
}
