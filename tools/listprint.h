// The two commands of the search tools that act on their list once a search has ended.
#pragma once

#include "platform/pmwin.h"

// Writes every entry of the dialog's IDC_LIST to the printer device as a paged listing.
VOID PrintFileList(HWND hwnd);
// Starts the editor on the selected entry of the dialog's IDC_LIST, without waiting for it.
VOID ViewSelectedFile(HWND hwnd);
