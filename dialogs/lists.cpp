/*
 * Works on the IDC_LIST control of whichever dialog is passed in. A command loop takes ListCount,
 * then reads and drops entry 0 for each item, so indexes never need adjusting. The pointer
 * returned by ShowWaitPointer is what WarnFailed needs to restore during a warning.
 */
#include "dialogs/lists.h"

#include "dialogs/deletefailed.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"

int ListCount(HWND hwnd) {
  return (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
}

VOID ReadTopEntry(HWND hwnd, PSZ pszText) {
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROM2SHORT(0, 81), MPFROMP(pszText));
}

VOID DropTopEntry(HWND hwnd, int cRemaining) {
  CHAR szCount[16];
  FormatCount(szCount, cRemaining);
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
  // WinDlgBox returns only when the warning is closed, so the wait pointer stays away while the
  // user answers.
  WinDlgBox(HWND_DESKTOP, hwnd, DELETEFAILEDDLGPROC, 0, idDlg, (PVOID)pszText);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
}

VOID ExcludeSelected(HWND hwnd) {
  int cLeft = ListCount(hwnd);
  for (;;) {
    // The first selection is asked for afresh each round, because a deletion moves later entries
    // up by one.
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
