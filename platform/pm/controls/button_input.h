// Mouse and keys of buttons, handed on by the button's window procedure.
#pragma once

#include "platform/pm/controls/common.h"

namespace pm::controls::button {

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1);
bool OnChar(HWND hwnd, const Key& key);

}  // namespace pm::controls::button
