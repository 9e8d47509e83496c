#include "tools/treedelete.h"

#include <cstring>

#include "dialogs/globals.h"
#include "dialogs/lists.h"
#include "dialogs/okcancel.h"
#include "dialogs/prefs.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/walk.h"
#include "tools/filedelete.h"

HWND hwndTreeDelete;
ToolSettings treeDeleteSettings;

static const USHORT treeDeleteResults[] = {IDC_DELETE, 0};

// Tree Delete lists the directories alone.
static const WALKSTEPS deleteTreeSteps = {nullptr, nullptr};

static VOID WalkTool(PCSZ pszStartDir, USHORT fDescend) {
  WalkTree(pszStartDir, activeSettings.fileSpec, fDescend, &deleteTreeSteps);
}

const TOOLROW treeDeleteTool = {
    .idDialog = IDD_TREEDELETE,
    .pfnDlgProc = TREEDELETEPROC,
    .operation = IDM_DELETETREE,
    .pfnWalk = WalkTool,
    .savedSettings = &treeDeleteSettings,
    .phwndTool = &hwndTreeDelete,
    .idPrefs = IDD_TREEDELETEPREFS,
    .pfnPrefs = PREFERENCESPROC,
    .resultButtons = treeDeleteResults,
    .hasList = TRUE,
    .defaultCommands = TRUE,
    // SE_SEARCHING carries the directories to delete; SE_DONE; SE_DELETING is sent, not posted.
    .events = {EV_IGNORE, EV_LIST, EV_DONE, EV_IGNORE, EV_SHOWONLY},
    .pfnReadyToStart = RefuseHostRoot,
};

// Shows the name in the Deleting: field. Without memory for the copy the file is still
// deleted; only the field is not updated.
static VOID ShowDeleting(PCSZ pszFullName) {
  PSZ pszCopy = (PSZ)ScanAlloc(hwndScanClient, 81);
  if (!pszCopy) return;
  strcpy(pszCopy, pszFullName);
  WinSendMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(SE_DELETING), MPFROMP(pszCopy));
}

static VOID DeleteDirFiles(HWND hwnd, PCSZ pszDir, HPOINTER hptrOld) {
  PENUMNODE pList;
  if (!BuildFileList(hwndScanClient, pszDir, &pList, "*.*", 0)) return;
  CHAR szFullName[82];
  PCSZ pszName = szFullName + strlen(pszDir) + 1;
  while (TakeFullName(pszDir, &pList, szFullName)) {
    ShowDeleting(szFullName);
    if (DeleteAnyFile(szFullName) != 0) WarnFailed(hwnd, IDD_DELETEFAILED, pszName, hptrOld);
  }
}

VOID DeleteListedTrees(HWND hwnd) {
  HPOINTER hptrOld = ShowWaitPointer();
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  // The typed directory is current; it can be removed only from its parent.
  DosChDir("..", 0);
  // The file lists hand out entries only while this is set.
  continueScan = 1;
  DosBeginPass();
  CHAR szDir[82];
  for (int n = ListCount(hwnd); n > 0;) {
    ReadTopEntry(hwnd, szDir);
    DeleteDirFiles(hwnd, szDir, hptrOld);
    // A drive's root ("C:") is emptied, never removed.
    if (strlen(szDir) > 3 && DosRmDir(szDir, 0) != 0) {
      WarnFailed(hwnd, IDD_DELETEFAILED, szDir, hptrOld);
    }
    DropTopEntry(hwnd, --n);
  }
  DosEndPass();
  continueScan = 0;
  WinSetPointer(HWND_DESKTOP, hptrOld);
}

static VOID ShowCurrentPath(HWND hwnd) {
  CHAR szPath[81] = " :\\";
  USHORT usDrive;
  ULONG ulMap;
  DosQCurDisk(&usDrive, &ulMap);
  szPath[0] = (CHAR)(64 + usDrive);
  USHORT cb = 78;
  // A directory too long for the field shows as the bare drive.
  if (DosQCurDir(usDrive, (PBYTE)szPath + 3, &cb) != NO_ERROR) szPath[3] = '\0';
  WinSetDlgItemText(hwnd, IDC_DRIVEPATH, szPath);
}

static VOID DeleteCommand(HWND hwnd) {
  if (activeSettings.confirmDelete &&
      WinDlgBox(HWND_DESKTOP, hwnd, OKCANCELDLGPROC, 0, IDD_DIRDELETECONFIRM, nullptr) != 1) {
    return;
  }
  WinEnableWindow(WinWindowFromID(hwnd, IDC_DELETE), FALSE);
  DeleteListedTrees(hwnd);
  foundCount = 0;
  FrameShowFoundCount(hwnd);
  ShowCurrentPath(hwnd);
  WinSetDlgItemText(hwnd, IDC_SEARCHING, "");
  // Delete, which had the focus, is now disabled.
  FrameFocusField(&treeDeleteTool, hwnd);
}

MRESULT TREEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == IDC_DELETE) {
    DeleteCommand(hwnd);
    return MRFROMSHORT(0);
  }
  return FrameProc(&treeDeleteTool, hwnd, msg, mp1, mp2);
}
