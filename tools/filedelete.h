// File Delete: lists the matching files, lets the user take entries out (Exclude) and deletes
// every file still listed. Also the walk and the list helpers that File Attributes and Tree
// Delete share with it.
#pragma once

#include "tools/frame.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndFileDelete;
extern ToolSettings fileDeleteSettings;

extern const TOOLROW fileDeleteTool;

MRESULT FILEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Runs on the scan thread for operations 113 and 122: every directory after its
// subdirectories, each followed by its matching files (113 only; 122 lists directories).
VOID DeleteWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend);

// Deletes the file of every entry of IDC_LIST, top first; the list ends empty.
VOID DeleteListedFiles(HWND hwnd);
// Deletes one file, a read-only one too (made normal first only when it is refused). 0 or the
// error of the delete.
USHORT DeleteAnyFile(PCSZ pszFullName);

// Removes every selected entry of IDC_LIST; foundCount stays.
VOID ExcludeSelected(HWND hwnd);

// Ok of the delete tools: FALSE, after telling the user, when the scan would walk the host's
// root directory with its subdirectories.
BOOL RefuseHostRoot(HWND hwnd);

// For the loops that take entry 0 until the list is empty.
int ListCount(HWND hwnd);
// The top entry's text, at most 80 characters, into an 82-byte buffer.
VOID ReadTopEntry(HWND hwnd, PSZ pszText);
// Shows the entries still to be processed in IDC_FOUNDCOUNT and drops the top entry.
VOID DropTopEntry(HWND hwnd, int cRemaining);
// Shows the wait pointer; returns the pointer shown before.
HPOINTER ShowWaitPointer(VOID);
// Runs warning idDlg (4200 or 4202) for pszText with the pointer from before, then shows the
// wait pointer again.
VOID WarnFailed(HWND hwnd, USHORT idDlg, PCSZ pszText, HPOINTER hptrOld);
