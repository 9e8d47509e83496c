// Pull-down menus: the bar's submenus and the system menu of a frame, and the menu mode they
// belong to.
#pragma once

#include "platform/pmwin.h"

namespace pm {

constexpr const char* kPopupClass = "#popup";
// A menu bar's menu or a system menu is open.
bool InMenuMode();
void EndMenuMode();
void OpenSystemMenu(HWND frame);
MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
