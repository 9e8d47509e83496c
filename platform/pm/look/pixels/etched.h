// A line two pixels high cut into the surface, the pixel look's separator.
#pragma once

#include "platform/pm/pixelpaint.h"

namespace pm::look {

void EtchedLine(PixelPainter& p, int x, int y, int cx);

}  // namespace pm::look
