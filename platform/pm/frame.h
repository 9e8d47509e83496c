// Frame windows: the parts they draw themselves (border, title bar, buttons, the icon when
// minimized) and where those parts lie.
#pragma once

#include "platform/pm/core.h"

namespace pm {

constexpr char32_t kDesktopPattern = U'░';

// Frame geometry is in the rendition's units (SysMetrics), in frame coordinates: x to the
// right, y up from the frame's bottom.
bool HasBorder(const Window& frame);
bool HasTitleBar(const Window& frame);
// The thickness of the frame's border: sizing, dialog or plain; 0 for none.
int BorderWidth(const Window& frame);
// Where the title bar takes the mouse; empty when the frame has none. In a terminal it is the
// whole top border line, corners included, titled or not.
Rect TitleBarRect(const Window& frame);
// The left edges of the title bar buttons, each SysMetrics().titleButtonWidth wide; -1 when
// the frame lacks one.
struct TitleButtons {
  int sysMenu = -1, minimize = -1, maximize = -1;
};
TitleButtons TitleButtonsOf(const Window& frame);
void PaintFrame(HWND hwnd);
// The pixel look of frames and their icons.
void PaintFramePixels(Window& frame);
void PaintIconPixels(Window& frame);
// The icon alone in pixels, as the desktop shows it beside the program's windows.
display::PixelSurface IconImage(const ICONTEMPLATE& icon);

MRESULT DesktopWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT WindowListWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

constexpr const char* kPopupClass = "#popup";
constexpr const char* kWindowListClass = "#windowlist";
// The desktop's bottom line: the keys that are always there, each also a place to click.
constexpr const char* kDesktopCloseEntry = " Alt+F4: Close ";
constexpr const char* kDesktopEntry = " Ctrl+Esc: Window List ";
int DesktopEntryX(const Window& desktop);
int DesktopCloseX(const Window& desktop);
// A maximized frame takes the desktop less its bottom line.
void PlaceMaximized(Window& frame);

}  // namespace pm
