// Window handles shared by the main window, the helpers and the tools.
#pragma once

#include "platform/pmwin.h"

extern HWND hwndFrame;
extern HWND hwndClient;
extern HWND hwndMenu;
extern HWND hwndHelpInstance;

// The open tool dialog (0 when none) and one handle a tool, 0 while it is closed.
extern HWND hwndActiveTool;
extern HWND hwndTextSearch;
extern HWND hwndFileSearch;
extern HWND hwndFileDelete;
extern HWND hwndFileAttr;
extern HWND hwndDiskStats;
extern HWND hwndTreeDelete;

// The open preferences dialog, 0 when none.
extern HWND hwndPrefs;
