// Frame windows and the desktop: what they draw, and how they answer the mouse and the keys.
#pragma once

#include "platform/pmwin.h"

namespace pm {

void PaintFrame(HWND hwnd);
MRESULT FrameWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT DesktopWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
