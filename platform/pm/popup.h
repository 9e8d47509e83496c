// Pull-down menus: the bar's submenus and the system menu of a frame; their keys and mouse.
#pragma once

#include "platform/pmwin.h"

namespace pm {

void OpenSystemMenu(HWND frame);
MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
