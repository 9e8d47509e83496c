// File Delete: lists the matching files, lets the user take entries out (Exclude) and deletes
// every file still listed. Also the walk and the file deletion that Tree Delete shares with it.
#pragma once

#include "tools/frame.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndFileDelete;
extern ToolSettings fileDeleteSettings;

extern const TOOLROW fileDeleteTool;

MRESULT FILEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Runs on the scan thread for IDM_DELETEFILES and IDM_DELETETREE: every directory after its
// subdirectories, each followed by its matching files (Delete Files only; Delete Tree lists
// directories alone).
VOID DeleteWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend);

// Deletes the file of every entry of IDC_LIST, top first; the list ends empty.
VOID DeleteListedFiles(HWND hwnd);
// Deletes one file, a read-only one too (made normal first only when it is refused). 0 or the
// error of the delete.
USHORT DeleteAnyFile(PCSZ pszFullName);

// Ok of the delete tools: FALSE, after telling the user, when the scan would walk the host's
// root directory with its subdirectories.
BOOL RefuseHostRoot(HWND hwnd);
