// The window list: every top-level window to switch to or close.
#pragma once

#include "platform/pmwin.h"

namespace pm {

void OpenWindowList();
MRESULT WindowListWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
