// The desktop as the display's backend (Xlib): every top-level window a window of the desktop,
// drawn in pixels of the system font's cells at an integer scale, input from the window system.
#pragma once

#include <memory>
#include <string>

#include "platform/display/backend.h"

namespace display {

// Connects to the X server of DISPLAY at the scale (1 to 4; 0: the one the screen's resolution
// asks for); null with the reason in error when there is no display or no font.
std::unique_ptr<Backend> OpenX11Window(int scale, std::string* error);

}  // namespace display
