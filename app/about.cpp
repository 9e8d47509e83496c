/*
 * Runs the modal About box: it is centred at WM_INITDLG, OK dismisses it with result 1, and
 * WinDefDlgProc handles everything else.
 */
#include "app/about.h"

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"

MRESULT ABOUTKESTOPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CenterDialog(hwndFrame, hwndClient, hwnd);
      break;
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == IDC_OK) {
        WinDismissDlg(hwnd, 1);
        return 0;
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
