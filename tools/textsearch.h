// Text Search: lists the files whose names match the file specification and that hold the search
// pattern on one line.
#pragma once

#include "tools/toolframe.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndTextSearch;
extern ToolSettings textSearchSettings;

extern const TOOLROW textSearchTool;

MRESULT TEXTSEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
