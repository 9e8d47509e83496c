/*
 * Copies the shared activeSettings into the check boxes and radio buttons on opening, and back
 * only on Ok. The tool dialog in hwndActiveTool is disabled and hidden meanwhile. Ok, Cancel and
 * closing the window all end in ClosePreferences, so the tool is restored by each of them.
 */
#include "dialogs/prefs.h"

#include "dialogs/globals.h"
#include "dialogs/helpers.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"

static VOID ShowCheck(HWND hwnd, USHORT idCheckBox, USHORT fFlag) {
  WinSendDlgItemMsg(hwnd, idCheckBox, BM_SETCHECK, MPFROMSHORT(fFlag), MPVOID);
}

// A flag whose check box this dialog lacks keeps its value: Tree Delete's include flags have
// no box and must stay set.
static VOID StoreCheck(HWND hwnd, USHORT idCheckBox, USHORT* pfFlag) {
  if (WinWindowFromID(hwnd, idCheckBox))
    *pfFlag = SHORT1FROMMR(WinSendDlgItemMsg(hwnd, idCheckBox, BM_QUERYCHECK, MPVOID, MPVOID));
}

static VOID ShowSettings(HWND hwnd) {
  ShowCheck(hwnd, IDC_CASESENSITIVE, activeSettings.caseSensitive);
  ShowCheck(hwnd, IDC_HIDDENFILES, activeSettings.hiddenFiles);
  ShowCheck(hwnd, IDC_SYSTEMFILES, activeSettings.systemFiles);
  ShowCheck(hwnd, IDC_READONLYFILES, activeSettings.readOnlyFiles);
  ShowCheck(hwnd, IDC_CONFIRMDELETE, activeSettings.confirmDelete);
  // The scope value is itself the control id of its radio button, so no translation is needed here
  // or in StoreSettings.
  WinSendDlgItemMsg(hwnd, (USHORT)activeSettings.scope, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
}

static VOID StoreSettings(HWND hwnd) {
  StoreCheck(hwnd, IDC_CASESENSITIVE, &activeSettings.caseSensitive);
  StoreCheck(hwnd, IDC_SYSTEMFILES, &activeSettings.systemFiles);
  StoreCheck(hwnd, IDC_HIDDENFILES, &activeSettings.hiddenFiles);
  StoreCheck(hwnd, IDC_READONLYFILES, &activeSettings.readOnlyFiles);
  StoreCheck(hwnd, IDC_CONFIRMDELETE, &activeSettings.confirmDelete);
  // Relies on the scope ids being consecutive from IDC_SCOPE_CURDIR to IDC_SCOPE_FLOPPYB. If no
  // button is checked, the old scope stays.
  for (USHORT idScope = IDC_SCOPE_CURDIR; idScope <= IDC_SCOPE_FLOPPYB; ++idScope)
    if (SHORT1FROMMR(WinSendDlgItemMsg(hwnd, idScope, BM_QUERYCHECK, MPVOID, MPVOID)))
      activeSettings.scope = (SHORT)idScope;
}

// Every way out gives the tool dialog back to the user.
static MRESULT ClosePreferences(VOID) {
  // The tool must be enabled and visible before it can take the focus, and it gets the focus
  // before the preferences window is destroyed.
  WinEnableWindow(hwndActiveTool, TRUE);
  WinShowWindow(hwndActiveTool, TRUE);
  WinSetFocus(HWND_DESKTOP, hwndActiveTool);
  WinDestroyWindow(hwndPrefs);
  // Zero marks the dialog as closed for the code that shares this handle.
  hwndPrefs = 0;
  return 0;
}

MRESULT PREFERENCESPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CenterDialog(hwndFrame, hwndClient, hwnd);
      WinEnableWindow(hwndActiveTool, FALSE);
      WinShowWindow(hwndActiveTool, FALSE);
      ShowSettings(hwnd);
      break;
    case WM_COMMAND:
      switch (SHORT1FROMMP(mp1)) {
        case IDC_OK:
          // Settings must be read before ClosePreferences destroys the window with its controls.
          StoreSettings(hwnd);
          return ClosePreferences();
        case IDC_CANCEL:
        case DID_CANCEL:
          return ClosePreferences();
      }
      break;
    case WM_CLOSE:
      return ClosePreferences();
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
