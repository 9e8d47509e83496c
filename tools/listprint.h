// The two commands of the search tools that act on their list once a search has ended.
#pragma once

#include "platform/pmwin.h"
#include "tools/toolframe.h"

// Posted to the dialog from the print thread when a print failed; mp2 is the message text,
// allocated with malloc, freed by the dialog.
#define UM_PRINTFAILED (WM_USER + 2)

// Writes every entry of the dialog's IDC_LIST to the printer device as a paged listing; a
// print that fails is reported in one message box whenever the failure comes, while the dialog
// exists. Prints that have not ended when the dialog is destroyed are ended with it.
VOID PrintFileList(HWND hwnd);
// Starts the editor on the selected entry of the dialog's IDC_LIST, without waiting for it.
VOID ViewSelectedFile(HWND hwnd);
// The procedure of a search tool: Print and View, everything else through the frame.
MRESULT SearchToolProc(const TOOLROW* row, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
