// Keys, mouse and pasting of entry fields, handed on by the field's window procedure.
#pragma once

#include "platform/pm/controls/common.h"

namespace pm::controls::entryfield {

bool OnChar(HWND hwnd, const Key& key);
MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// The middle button pastes the primary selection where it is pressed.
void OnMiddleButton(HWND hwnd, Point p);
void OnPaste(HWND hwnd, const char* text);

}  // namespace pm::controls::entryfield
