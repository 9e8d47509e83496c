// The sizes of the window system's own parts in the units of the rendition: cells in a
// terminal, pixels in a window. Set from the backend when the window system starts.
#pragma once

#include "platform/display/backend.h"

namespace pm {

struct SystemMetrics {
  bool pixels = false;
  int charWidth = 1, charHeight = 1;  // the system font's cell
};

const SystemMetrics& SysMetrics();
void SetSystemMetrics(const display::Metrics& backend);

}  // namespace pm
