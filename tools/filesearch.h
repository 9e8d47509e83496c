// File Search: lists the files whose names match the file specification.
#pragma once

#include "tools/frame.h"

extern const TOOLROW fileSearchTool;

MRESULT FILESEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
