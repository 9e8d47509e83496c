// Drive check, directory selection and the small helpers every tool dialog shares.
#pragma once

#include "platform/pmwin.h"

// 1 when drive number usDrive (1 = A:) answers and, when pszPath is given, that directory has
// been made current; 0 otherwise. With fReport set a failure is shown in a message box owned
// by hwndOwner.
USHORT CheckDrive(HWND hwndOwner, USHORT usDrive, PCSZ pszPath, USHORT fReport);
// 1 when pszPath was made current; 0 after telling the user it could not be.
USHORT SelectDirectory(HWND hwndOwner, PCSZ pszPath);
// The program's error message box over hwndOwner, with one Ok button.
VOID ShowError(HWND hwndOwner, PCSZ pszText);
// Removes leading and trailing blanks (code 32 only) in place.
VOID TrimBlanks(PSZ pszText);
// The count as "%8d" writes it (right-aligned in eight columns, wider when it needs more), into
// a buffer of at least 12 bytes. The count fields change for every entry: no formatter runs.
VOID FormatCount(PSZ pszText, int count);
// The File, Disk and Help menus of the main window: disabled while a tool dialog is open.
VOID DisableMainMenu(VOID);
VOID EnableMainMenu(VOID);
// Moves hwndDlg, keeping its size, over the centre of the main window's client area, and shows
// and activates it.
VOID CenterDialog(HWND hwndMainFrame, HWND hwndMainClient, HWND hwndDlg);
