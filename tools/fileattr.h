// File Attributes: lists the matching files and sets, clears or leaves alone the hidden,
// read-only, system and archive attributes of every file still listed.
#pragma once

#include "tools/toolframe.h"

typedef USHORT AttrAction;
enum : AttrAction { ATTR_SET = 1, ATTR_CLEAR = 2, ATTR_IGNORE = 3 };

// Program-wide: kept from one opening of the tool to the next, not part of its settings.
extern AttrAction hiddenAction;
extern AttrAction readOnlyAction;
extern AttrAction systemAction;
extern AttrAction archiveAction;

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndFileAttr;
extern ToolSettings fileAttrSettings;

extern const TOOLROW fileAttrTool;

MRESULT FILEATTRPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT ATTRPREFERENCESPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Applies the four actions to the file of every entry of IDC_LIST, top first; the list ends
// empty.
VOID ChangeListedAttributes(HWND hwnd);
// The attribute word after the four actions: sets first, then clears.
USHORT ApplyAttrActions(USHORT usAttr);
