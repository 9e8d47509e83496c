// Frame windows: the parts they draw themselves (border, title bar, buttons, the icon when
// minimized) and where those parts lie.
#pragma once

#include "platform/pm/core.h"
#include "platform/pm/look/frame.h"

namespace pm {

// Frame geometry is in the rendition's units (SysMetrics), in frame coordinates: x to the
// right, y up from the frame's bottom.
bool HasBorder(const Window& frame);
bool HasTitleBar(const Window& frame);
// The thickness of the frame's border: sizing, dialog or plain; 0 for none.
int BorderWidth(const Window& frame);
// Where the title bar takes the mouse; empty when the frame has none. In a terminal it is the
// whole top border line, corners included, titled or not.
Rect TitleBarRect(const Window& frame);
using look::TitleButtons;
TitleButtons TitleButtonsOf(const Window& frame);
void PaintFrame(HWND hwnd);

MRESULT DesktopWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WindowListWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

constexpr const char* kPopupClass = "#popup";
constexpr const char* kWindowListClass = "#windowlist";
// Where the entries of the desktop's line of keys start.
int DesktopEntryX(const Window& desktop);
int DesktopCloseX(const Window& desktop);
// A maximized frame takes the desktop less its bottom line.
void PlaceMaximized(Window& frame);

}  // namespace pm
