// File Delete: lists the matching files, lets the user take entries out (Exclude) and deletes
// every file still listed. Also the file deletion and the start check that Tree Delete shares
// with it.
#pragma once

#include "tools/toolframe.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndFileDelete;
extern ToolSettings fileDeleteSettings;

extern const TOOLROW fileDeleteTool;

MRESULT FILEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Deletes the file of every entry of IDC_LIST, top first; the list ends empty.
VOID DeleteListedFiles(HWND hwnd);
// Deletes one file, a read-only one too; a file that stays is made normal. 0 or the error of
// the delete.
USHORT DeleteAnyFile(PCSZ pszFullName);

// Ok of the delete tools: FALSE, after telling the user, when the scan would walk the host's
// root directory with its subdirectories.
BOOL RefuseHostRoot(HWND hwnd);
