// File Search: lists the files whose names match the file specification.
#pragma once

#include "tools/toolframe.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndFileSearch;
extern ToolSettings fileSearchSettings;

extern const TOOLROW fileSearchTool;

MRESULT FILESEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
