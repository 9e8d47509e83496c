// The program's drawing calls in pixels: the rectangles count y up, the painter down.
#include <algorithm>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {

// yTop is the upper edge, so it gives the painter's first row: in a window 100 high, yBottom 10
// and yTop 30 fill rows 70 to 89.
void Pixels::fillRect(HWND hwnd, const RECTL& r, LONG colour) const {
  PixelPainter p(hwnd);
  p.fill(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom, ColourOf(colour));
}

SHORT Pixels::drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                       USHORT flags) const {
  const SystemMetrics& m = SysMetrics();
  PixelPainter p(hwnd);
  const int width = r.xRight - r.xLeft, top = p.height() - r.yTop, height = r.yTop - r.yBottom;
  if (flags & DT_ERASERECT) p.fill(r.xLeft, top, width, height, ColourOf(back));
  const bool mnemonic = (flags & DT_MNEMONIC) != 0;
  // Capped at the width so that centring or right-aligning a long text never moves x left of the
  // rectangle.
  const int used = std::min(TextPixels(text, mnemonic), width);
  int x = r.xLeft;
  if (flags & DT_CENTER) x += (width - used) / 2;
  else if (flags & DT_RIGHT) x += width - used;
  const int y = flags & DT_VCENTER ? CentredLine(top, height) : top;
  // The strip behind the text takes the back colour even without DT_ERASERECT.
  p.fill(x, y, used, m.charHeight, ColourOf(back));
  // The limit is the room left from x to the right edge; the result is converted from pixels to
  // whole character widths.
  return static_cast<SHORT>(p.text(x, y, text, ColourOf(fore), width - (x - r.xLeft), mnemonic) / m.charWidth);
}

// The back colour is ignored: only the outline is drawn.
void Pixels::drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG) const {
  PixelPainter p(hwnd);
  p.frame(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom, ColourOf(fore));
}

}  // namespace pm::look
