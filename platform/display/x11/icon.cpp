/*
 * Builds one flat array holding every icon size in turn, fitting the longer side to the square and
 * filling the border with transparent pixels.
 */
#include "platform/display/x11/icon.h"

#include <algorithm>

namespace display::x11 {

std::vector<unsigned long> NetWmIcon(const PixelSurface& icon) {
  std::vector<unsigned long> data;
  const int longest = std::max(icon.width(), icon.height());
  if (icon.width() <= 0 || icon.height() <= 0) return data;
  for (const int size : kIconSizes) {
    data.push_back(static_cast<unsigned long>(size));
    data.push_back(static_cast<unsigned long>(size));
    // A 32x16 icon at size 48 becomes 48x24 with y0 = 12. A side scaled down to 0 leaves no pixel
    // inside, so the divisions by cx and cy never run.
    const int cx = icon.width() * size / longest, cy = icon.height() * size / longest;
    const int x0 = (size - cx) / 2, y0 = (size - cy) / 2;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const bool inside = x >= x0 && x < x0 + cx && y >= y0 && y < y0 + cy;
        const Pixel p = inside ? icon.at((x - x0) * icon.width() / cx, (y - y0) * icon.height() / cy) : 0;
        data.push_back(inside ? 0xFF000000UL | p : 0);
      }
    }
  }
  return data;
}

}  // namespace display::x11
