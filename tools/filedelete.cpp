#include "tools/filedelete.h"

#include <cstring>

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "dialogs/lists.h"
#include "dialogs/okcancel.h"
#include "dialogs/prefs.h"
#include "resources/kestodlg.h"
#include "scan/scanthread.h"
#include "scan/walk.h"

HWND hwndFileDelete;
ToolSettings fileDeleteSettings;

// Serves as the row's pfnReadyToStart hook: TRUE lets OkTool start the scan, FALSE keeps the
// dialog idle.
BOOL RefuseHostRoot(HWND hwnd) {
  if (!ScanDescendsFromHostRoot()) return TRUE;
  ShowError(hwnd,
            "This would delete from the host's root directory (/) and all of its "
            "subdirectories, which Kesto refuses. To work there, map a deeper directory "
            "as a drive with KESTO_DRIVES, for example KESTO_DRIVES='C=/home/me'.");
  return FALSE;
}

static const USHORT fileDeleteResults[] = {IDC_DELETE, 0};
static const USHORT fileDeleteOthers[] = {IDC_EXCLUDE, 0};

static const WALKSTEPS deleteFilesSteps = {nullptr, ReportFoundFile};

static VOID WalkTool(PCSZ pszStartDir, USHORT fDescend) {
  WalkTree(pszStartDir, activeSettings.fileSpec, fDescend, &deleteFilesSteps);
}

const TOOLROW fileDeleteTool = {
    .idDialog = IDD_FILEDELETE,
    .pfnDlgProc = FILEDELETEPROC,
    .operation = IDM_DELETEFILES,
    .pfnWalk = WalkTool,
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

USHORT DeleteAnyFile(PCSZ pszFullName) {
  USHORT rc = DosDeleteAny(pszFullName, 0);
  // A file that stays is left normal, whatever kept it, as making it normal before the delete
  // would have left it.
  if (rc != NO_ERROR) DosSetFileMode(pszFullName, FILE_NORMAL, 0);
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
    // A file that could not be deleted leaves the list too, after its warning, so each entry is
    // tried once and the loop ends.
    DropTopEntry(hwnd, --n);
  }
  DosEndPass();
  WinSetPointer(HWND_DESKTOP, hptrOld);
}

static VOID DeleteCommand(HWND hwnd) {
  // Without confirmDelete the dialog is not opened at all. With it, any result but 1 returns
  // before a file is touched, and the list stays as it was.
  if (activeSettings.confirmDelete &&
      WinDlgBox(HWND_DESKTOP, hwnd, OKCANCELDLGPROC, 0, IDD_FILEDELETECONFIRM, nullptr) != 1) {
    return;
  }
  // Nothing will be left to delete, so the button stays off until FrameSetButtons enables the
  // result buttons at the end of the next scan.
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
