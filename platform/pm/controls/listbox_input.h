// Keys and mouse of list boxes, handed on by the list box's window procedure.
#pragma once

#include "platform/pm/controls/common.h"

namespace pm::controls::listbox {

bool OnChar(HWND hwnd, const Key& key);
MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::controls::listbox
