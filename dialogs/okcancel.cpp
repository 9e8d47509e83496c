#include "dialogs/okcancel.h"

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"

MRESULT OKCANCELDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CenterDialog(hwndFrame, hwndClient, hwnd);
      WinDefDlgProc(hwnd, msg, mp1, mp2);
      // The focus starts on Cancel, the default button, so that Enter deletes nothing; left
      // to itself it would start on Ok, the first button.
      WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_CANCEL));
      return MRFROMSHORT(TRUE);
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDC_CANCEL:
          WinDismissDlg(hwnd, 0);
          return 0;
        case IDC_OK:
          WinDismissDlg(hwnd, 1);
          return 0;
      }
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
