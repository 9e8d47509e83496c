// Window handles shared by the main window, the common dialogs and the tools.
#pragma once

#include "platform/pmwin.h"

extern HWND hwndFrame;
extern HWND hwndClient;
extern HWND hwndMenu;

// The open tool dialog, 0 when none.
extern HWND hwndActiveTool;

// The open preferences dialog, 0 when none.
extern HWND hwndPrefs;
