// Tree Delete: lists a directory and every directory below it, deepest first, and removes
// them all with their files.
#pragma once

#include "tools/toolframe.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndTreeDelete;
extern ToolSettings treeDeleteSettings;

extern const TOOLROW treeDeleteTool;

MRESULT TREEDELETEPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Empties and removes the directory of every entry of IDC_LIST, top first, after moving the
// current directory one level up; the root of a drive is emptied but kept. The list ends empty.
VOID DeleteListedTrees(HWND hwnd);
