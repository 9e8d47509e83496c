// A filled triangle, the one the pixel look draws its arrows and marks with.
#pragma once

#include "platform/pm/pixelpaint.h"

namespace pm::look {

// A triangle of the given height pointing up or down, its apex on the centre line x and its
// top at y.
void Triangle(PixelPainter& p, int x, int y, int height, bool up, Pixel colour);

}  // namespace pm::look
