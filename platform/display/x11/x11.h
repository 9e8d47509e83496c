// The desktop window as the display's backend (Xlib): the screen in pixels of the system
// font's cells, input from the window system.
#pragma once

#include <memory>
#include <string>

#include "platform/display/backend.h"

namespace display {

// Connects to the X server of DISPLAY and opens a window of 80 x 25 cells of the system font;
// null with the reason in error when there is no display or no font.
std::unique_ptr<Backend> OpenX11Window(std::string* error);

}  // namespace display
