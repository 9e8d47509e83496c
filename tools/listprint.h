// The two commands of the search tools that act on their list once a search has ended.
#pragma once

#include "platform/pmwin.h"
#include "tools/frame.h"

// Writes every entry of the dialog's IDC_LIST to the printer device as a paged listing; a
// printer that cannot be opened or written to is reported in one message box.
VOID PrintFileList(HWND hwnd);
// Starts the editor on the selected entry of the dialog's IDC_LIST, without waiting for it.
VOID ViewSelectedFile(HWND hwnd);
// The procedure of a search tool: Print and View, everything else through the frame.
MRESULT SearchToolProc(const TOOLROW* row, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
