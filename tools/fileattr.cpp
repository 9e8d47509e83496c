/*
 * Lists the files that match a specification and rewrites their attribute words according to four
 * program-wide actions. The row fileAttrTool gives the shared frame its walk, buttons and event
 * handling, so the tool's own procedure answers Change and Exclude and hands on the rest. The
 * preferences dialog edits the same four actions through attrRows, and they take effect at the
 * next Change, when the listed files are read, altered and written one by one.
 */
#include "tools/fileattr.h"

#include <cstring>

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "dialogs/lists.h"
#include "resources/kestodlg.h"
#include "scan/walk.h"

HWND hwndFileAttr;
ToolSettings fileAttrSettings;

AttrAction hiddenAction = ATTR_IGNORE;
AttrAction readOnlyAction = ATTR_IGNORE;
AttrAction systemAction = ATTR_IGNORE;
AttrAction archiveAction = ATTR_IGNORE;

namespace {

// Ties one action variable to its attribute bit and its three radio buttons, so that applying,
// showing and storing the actions share one table.
struct ATTRROW {
  AttrAction* pAction;
  USHORT usBit;
  USHORT idSet, idClear, idIgnore;
};

// In the order the actions are applied and the radios are read.
const ATTRROW attrRows[] = {
    {&hiddenAction, FILE_HIDDEN, IDC_HIDDEN_SET, IDC_HIDDEN_CLEAR, IDC_HIDDEN_IGNORE},
    {&systemAction, FILE_SYSTEM, IDC_SYSTEM_SET, IDC_SYSTEM_CLEAR, IDC_SYSTEM_IGNORE},
    {&readOnlyAction, FILE_READONLY, IDC_READONLY_SET, IDC_READONLY_CLEAR, IDC_READONLY_IGNORE},
    {&archiveAction, FILE_ARCHIVED, IDC_ARCHIVE_SET, IDC_ARCHIVE_CLEAR, IDC_ARCHIVE_IGNORE},
};

const USHORT fileAttrResults[] = {IDC_CHANGE, 0};
const USHORT fileAttrOthers[] = {IDC_EXCLUDE, 0};

}  // namespace

// Every directory after its subdirectories, each followed by its matching files.
static const WALKSTEPS attrSteps = {nullptr, ReportFoundFile};

// Runs on the scan thread; activeSettings.fileSpec has been read from the dialog by OkTool before
// that thread is started.
static VOID WalkTool(PCSZ pszStartDir, USHORT fDescend) {
  WalkTree(pszStartDir, activeSettings.fileSpec, fDescend, &attrSteps);
}

// Four of the nine event slots are given here; the remaining ones are zero, which is EV_IGNORE.
const TOOLROW fileAttrTool = {
    .idDialog = IDD_FILEATTR,
    .pfnDlgProc = FILEATTRPROC,
    .operation = IDM_ATTRIBUTES,
    .pfnWalk = WalkTool,
    .savedSettings = &fileAttrSettings,
    .phwndTool = &hwndFileAttr,
    .idPrefs = IDD_FILEATTRPREFS,
    .pfnPrefs = ATTRPREFERENCESPROC,
    .resultButtons = fileAttrResults,
    .otherButtons = fileAttrOthers,
    .hasFileSpec = TRUE,
    .hasList = TRUE,
    .clearSearchingAtDone = TRUE,
    .defaultCommands = TRUE,
    // SE_SEARCHING, SE_DONE, SE_FOUND
    .events = {EV_IGNORE, EV_SHOW, EV_DONE, EV_LIST},
};

// Actions left at ATTR_IGNORE pass through both loops untouched. With hidden set, archive cleared
// and the others ignored, FILE_READONLY | FILE_ARCHIVED becomes FILE_READONLY | FILE_HIDDEN.
USHORT ApplyAttrActions(USHORT usAttr) {
  for (const ATTRROW& row : attrRows) {
    if (*row.pAction == ATTR_SET) usAttr |= row.usBit;
  }
  for (const ATTRROW& row : attrRows) {
    if (*row.pAction == ATTR_CLEAR) usAttr &= (USHORT)~row.usBit;
  }
  return usAttr;
}

VOID ChangeListedAttributes(HWND hwnd) {
  HPOINTER hptrOld = ShowWaitPointer();
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  CHAR szName[82];
  DosBeginPass();
  for (int n = ListCount(hwnd); n > 0;) {
    ReadTopEntry(hwnd, szName);
    USHORT usAttr;
    // A failed read leaves usAttr without a value, so the write is tried only when rc is 0. One
    // warning covers a failure of either call.
    USHORT rc = DosQFileMode(szName, &usAttr, 0);
    // Written back even when no action changed it.
    if (rc == 0) rc = DosSetFileMode(szName, ApplyAttrActions(usAttr), 0);
    if (rc != 0) WarnFailed(hwnd, IDD_ATTRFAILED, szName, hptrOld);
    // The entry goes whether or not its file could be changed, so the loop ends. DropTopEntry is
    // given the number still to do: 2, 1, 0 for a list of three.
    DropTopEntry(hwnd, --n);
  }
  DosEndPass();
  WinSetPointer(HWND_DESKTOP, hptrOld);
}

static VOID ChangeCommand(HWND hwnd) {
  ChangeListedAttributes(hwnd);
  // The list is empty by now, so the count is brought to 0 and shown again to agree with it.
  foundCount = 0;
  FrameShowFoundCount(hwnd);
}

MRESULT FILEATTRPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    switch (SHORT1FROMMP(mp1)) {
      case IDC_CHANGE:
        ChangeCommand(hwnd);
        return MRFROMSHORT(0);
      case IDC_EXCLUDE:
        ExcludeSelected(hwnd);
        return MRFROMSHORT(0);
    }
  }
  return FrameProc(&fileAttrTool, hwnd, msg, mp1, mp2);
}

static VOID CheckRadio(HWND hwnd, USHORT id) {
  WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
}

static BOOL RadioChecked(HWND hwnd, USHORT id) {
  return SHORT1FROMMR(WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

static MRESULT InitAttrPrefs(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  CenterDialog(hwndFrame, hwndClient, hwnd);
  for (const ATTRROW& row : attrRows) {
    switch (*row.pAction) {
      case ATTR_SET:
        CheckRadio(hwnd, row.idSet);
        break;
      case ATTR_CLEAR:
        CheckRadio(hwnd, row.idClear);
        break;
      case ATTR_IGNORE:
        CheckRadio(hwnd, row.idIgnore);
        break;
    }
  }
  // Undone by CloseAttrPrefs, which enables and shows the tool dialog again.
  WinEnableWindow(hwndActiveTool, FALSE);
  WinShowWindow(hwndActiveTool, FALSE);
  // The scope is stored as the control id of its radio button, so it serves directly as the id to
  // check.
  CheckRadio(hwnd, (USHORT)activeSettings.scope);
  return WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
}

static VOID StoreAttrPrefs(HWND hwnd) {
  // Relies on the scope radios having consecutive ids between these two. If none is checked, the
  // former scope stays.
  for (USHORT id = IDC_SCOPE_CURDIR; id <= IDC_SCOPE_FLOPPYB; id++) {
    if (RadioChecked(hwnd, id)) activeSettings.scope = (SHORT)id;
  }
  for (const ATTRROW& row : attrRows) {
    *row.pAction = ATTR_IGNORE;
    // The action was just put to ATTR_IGNORE, so the ignore radio need not be asked: it holds when
    // neither of these is checked.
    if (RadioChecked(hwnd, row.idSet)) *row.pAction = ATTR_SET;
    if (RadioChecked(hwnd, row.idClear)) *row.pAction = ATTR_CLEAR;
  }
}

static VOID CloseAttrPrefs(VOID) {
  WinEnableWindow(hwndActiveTool, TRUE);
  WinShowWindow(hwndActiveTool, TRUE);
  WinSetFocus(HWND_DESKTOP, hwndActiveTool);
  WinDestroyWindow(hwndPrefs);
  hwndPrefs = 0;
}

MRESULT ATTRPREFERENCESPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return InitAttrPrefs(hwnd, mp1, mp2);
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDC_OK:
          // The radios must be read before CloseAttrPrefs destroys the dialog that holds them. The
          // cancel cases skip this step, so the actions and the scope keep their values.
          StoreAttrPrefs(hwnd);
          CloseAttrPrefs();
          return MRFROMSHORT(0);
        case IDC_CANCEL:
        case DID_CANCEL:  // Esc: as Cancel, like the other preferences dialogs
          CloseAttrPrefs();
          return MRFROMSHORT(0);
      }
      break;
    case WM_CLOSE:
      // Closed any other way the tool dialog would stay hidden and disabled.
      CloseAttrPrefs();
      return MRFROMSHORT(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
