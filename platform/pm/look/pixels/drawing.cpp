/*
 * Measures against the system font's height and the painter's size to place shared control parts.
 */
#include "platform/pm/look/pixels/drawing.h"

#include <algorithm>

namespace pm::look {

// In a band lower than the font the line starts above top: height 12, font 16 gives top - 2.
int CentredLine(int top, int height) { return top + (height - SysMetrics().charHeight) / 2; }

void SunkenBorder(PixelPainter& p, const Palette& palette, int thickness) {
  const int w = p.width(), h = p.height();
  p.bevel(0, 0, w, h, BevelShadow(), BevelLight());
  if (thickness > 1) p.bevel(1, 1, w - 2, h - 2, Outline(), ColourOf(palette.dialog));
}

void FocusAroundText(PixelPainter& p, int x, int y, int textWidth) {
  const int x0 = std::max(0, x - 2), y0 = std::max(0, y - 1);
  const int x1 = std::min(p.width(), x + textWidth + 2);
  const int y1 = std::min(p.height(), y + SysMetrics().charHeight + 1);
  // Clipping to the window can leave a side under two pixels, even negative; nothing is drawn
  // then.
  if (x1 - x0 < 2 || y1 - y0 < 2) return;
  p.focusRect(x0, y0, x1 - x0, y1 - y0, Outline());
}

}  // namespace pm::look
