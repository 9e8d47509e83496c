// The list of a tool dialog (IDC_LIST) as the destructive commands work through it, top
// entry first until it is empty, with the wait pointer up and a warning for each failure.
#pragma once

#include "platform/pmwin.h"

// Removes every selected entry of IDC_LIST; foundCount stays.
VOID ExcludeSelected(HWND hwnd);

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
