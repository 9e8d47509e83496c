/*
 * Shows the name passed as the WinDlgBox creation data, which arrives in mp2 of WM_INITDLG; IDC_OK
 * dismisses with 1, and other commands reach the default procedure.
 */
#include "dialogs/deletefailed.h"

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"

MRESULT DELETEFAILEDDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CenterDialog(hwndFrame, hwndClient, hwnd);
      WinSetDlgItemText(hwnd, IDC_FAILEDNAME, (PCSZ)PVOIDFROMMP(mp2));
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) != IDC_OK) break;
      WinDismissDlg(hwnd, 1);
      return MRFROMSHORT(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
