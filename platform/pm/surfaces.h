// The pixel rendition gives every top-level window (a desktop child: frame, dialog, menu) a
// surface of its own, the size of the window, row 0 at its top; the backend shows each in a
// window of the desktop.
#pragma once

#include <vector>

#include "platform/display/backend.h"
#include "platform/display/pixels.h"
#include "platform/pm/windows.h"

namespace pm {

// The desktop child that holds the window; 0 for the desktop and windows outside it.
HWND SurfaceRootOf(const Window& w);
// The root's surface, made or resized to the root's size (what was painted stays where it
// fits).
Surface* SurfaceOf(HWND root);
// A rectangle of the screen (y up) on the root's surface (y down).
display::PixelRect OnSurface(const Window& root, const Rect& r);
// Records a changed area of the surface for the next present.
void AddSurfaceDamage(Surface& surface, const display::PixelRect& r);
// The top-level windows that show, the top first, as the backend is told of them.
std::vector<display::SurfaceInfo> ShownSurfaces();
// What the window manager did to a top-level window, done to it here.
void TakeManagerEvent(const display::WindowEvent& event);
// Forgets the surfaces of windows that no longer show.
void DropHiddenSurfaces(const std::vector<display::SurfaceInfo>& shown);

}  // namespace pm
