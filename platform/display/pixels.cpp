/*
 * Rectangle arithmetic and the pixel store built on it; drawing is clipped through intersect,
 * whose empty result makes the row loops do nothing.
 */
#include "platform/display/pixels.h"

#include <algorithm>

namespace display {

// {0, 0, 4, 4} and {2, 3, 5, 5} give {2, 3, 2, 1}; rectangles that only touch give the empty one.
PixelRect PixelRect::intersect(const PixelRect& o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + cx, o.x + o.cx), y1 = std::min(y + cy, o.y + o.cy);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  const int x1 = std::max(x + cx, o.x + o.cx), y1 = std::max(y + cy, o.y + o.cy);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelSurface::PixelSurface(int width, int height, Pixel fill) { resize(width, height, fill); }

// Old pixels are not kept: assign overwrites all of them. Negative sides count as zero.
void PixelSurface::resize(int width, int height, Pixel fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

void PixelSurface::fill(const PixelRect& r, Pixel p) {
  const PixelRect c = r.intersect(bounds());
  for (int y = c.y; y < c.y + c.cy; ++y) std::fill_n(row(y) + c.x, c.cx, p);
}

}  // namespace display
