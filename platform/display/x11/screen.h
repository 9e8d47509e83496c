// What the display's screen is: the primary monitor, the work area the window manager leaves,
// whether a manager runs and what it supports, and the scale its resolution asks for. Sizes are
// the server's pixels.
#pragma once

#include <optional>
#include <string_view>

#include "platform/display/pixels.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include <X11/Xlib.h>

namespace display::x11 {

inline constexpr int kMaxScale = 4;

// The primary monitor (RandR), else the first, else the whole screen.
PixelRect PrimaryMonitor(Display* display);
// The manager's _NET_WORKAREA of the current desktop, if it names one.
std::optional<PixelRect> WorkArea(Display* display);
// A window manager that follows the desktop conventions runs (_NET_SUPPORTING_WM_CHECK).
bool ManagerRuns(Display* display);
// The running manager names the atom in _NET_SUPPORTED.
bool ManagerSupports(Display* display, Atom atom);
// Dots per inch: Xft.dpi from the screen's resources, else from its physical size.
double ScreenDpi(Display* display);
// The dpi of an Xft.dpi resource line in the resource text, if one is there.
std::optional<double> XftDpi(std::string_view resources);
// The whole number nearest dpi / 96, halves up, from 1 to kMaxScale.
int ScaleForDpi(double dpi);

}  // namespace display::x11
