// Where a frame's parts lie, and where frames and their icons stand. Frame geometry is in the
// rendition's units (SysMetrics), in frame coordinates: x to the right, y up from the frame's
// bottom.
#pragma once

#include "platform/pm/look/frames.h"
#include "platform/pm/windows.h"

namespace pm {

bool HasBorder(const Window& frame);
bool HasTitleBar(const Window& frame);
// The thickness of the frame's border: sizing, dialog or plain; 0 for none.
int BorderWidth(const Window& frame);
// Where the title bar takes the mouse; empty when the frame has none. In a terminal it is the
// whole top border line, corners included, titled or not.
Rect TitleBarRect(const Window& frame);
using look::TitleButtons;
TitleButtons TitleButtonsOf(const Window& frame);
// A maximized frame takes the place the look gives it on the desktop.
void PlaceMaximized(Window& frame);
// The frame's controls (menu bar, client) placed inside it.
void LayoutFrame(HWND frame);
// The icons of minimized frames in their row along the bottom of the desktop.
void LayoutIcons();

}  // namespace pm
