/*
 * Stacks one-pixel rows of odd width centred on x: height 3 pointing up gives 1, 3, 5.
 */
#include "platform/pm/look/pixels/triangle.h"

namespace pm::look {

void Triangle(PixelPainter& p, int x, int y, int height, bool up, Pixel colour) {
  for (int i = 0; i < height; ++i) {
    const int half = up ? i : height - 1 - i;
    p.fill(x - half, y + i, 2 * half + 1, 1, colour);
  }
}

}  // namespace pm::look
