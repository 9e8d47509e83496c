// Frame windows: the parts they draw themselves (border, title bar, buttons, the icon when
// minimized) and where those parts lie.
#pragma once

#include "platform/pm/core.h"

namespace pm {

constexpr int kIconSlotWidth = 16;
constexpr char32_t kDesktopPattern = U'░';

bool HasBorder(const Window& frame);
// The frame's title bar buttons, by column in the top row; -1 when the frame lacks one.
struct TitleButtons {
  int sysMenu = -1, minimize = -1, maximize = -1;
};
TitleButtons TitleButtonsOf(const Window& frame);
void PaintFrame(HWND hwnd);

MRESULT DesktopWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WindowListWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

constexpr const char* kPopupClass = "#popup";
constexpr const char* kWindowListClass = "#windowlist";
// The desktop's bottom line: the keys that are always there, each also a place to click.
constexpr const char* kDesktopCloseEntry = " Alt+F4: Close ";
constexpr const char* kDesktopEntry = " Ctrl+Esc: Window List ";
// A maximized frame takes the desktop less its bottom line.
void PlaceMaximized(Window& frame);

}  // namespace pm
