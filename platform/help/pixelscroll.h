// The vertical scroll bar of the help panel in pixels: an arrow button at each end, the trough
// between them and a thumb whose size and place show the lines in view. Coordinates are the
// client's pixels, y down.
#pragma once

#include "platform/pm/pixelpaint.h"

namespace help {

struct ScrollBar {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where the lines in view put the thumb; cy is 0 when every line shows.
struct Thumb {
  int y = 0, cy = 0;
};
Thumb ThumbOf(const ScrollBar& bar, int lines, int rows, int top);

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
ScrollPart ScrollPartAt(const ScrollBar& bar, const Thumb& thumb, int x, int y);

// The first line in view when the thumb's top stands at y.
int TopForThumb(const ScrollBar& bar, int lines, int rows, int thumbY);

void PaintScrollBar(pm::PixelPainter& p, const ScrollBar& bar, const Thumb& thumb);

}  // namespace help
