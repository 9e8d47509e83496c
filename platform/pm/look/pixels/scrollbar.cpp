#include "platform/pm/look/pixels/scrollbar.h"

#include <algorithm>
#include <cstdint>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/look/pixels/triangle.h"

namespace pm::look {
namespace {

constexpr int kMinThumb = 6;

// a * b / c rounded to the nearest, without overflow for any list a window can hold.
int64_t Scale(int64_t a, int64_t b, int64_t c) { return (a * b + c / 2) / c; }

// A raised button, sunken while the mouse holds it.
void Button(PixelPainter& p, const Box& b, bool held) {
  p.fill(b.x, b.y, b.cx, b.cy, SysMetrics().colours.dialogBackground);
  if (held) {
    p.frame(b.x, b.y, b.cx, b.cy, BevelShadow());
    return;
  }
  p.bevel(b.x, b.y, b.cx, b.cy, BevelLight(), BevelShadow());
  p.bevel(b.x + 1, b.y + 1, b.cx - 2, b.cy - 2, SysMetrics().colours.dialogBackground,
          BevelShadow());
}

// A triangle pointing up or down in the middle of the button, a pixel lower and to the right
// while it is held.
void Arrow(PixelPainter& p, const Box& b, bool up, bool held, Pixel colour) {
  const int rows = std::max(1, (std::min(b.cx, b.cy) + 1) / 4);
  const int shift = held ? 1 : 0;
  Triangle(p, b.x + b.cx / 2 + shift, b.y + (b.cy - rows) / 2 + shift, rows, up, colour);
}

}  // namespace

// Right of the dividing line: the arrows, square while there is room, each with a line between
// it and the trough.
ScrollBarParts Pixels::scrollBarParts(const Box& bar, const ScrollRange& range) const {
  ScrollBarParts parts;
  const int buttonCx = std::max(0, bar.cx - 1);
  const int arrowCy = std::min(buttonCx, std::max(0, (bar.cy - 2) / 2));
  parts.up = {bar.x + 1, bar.y, buttonCx, arrowCy};
  parts.down = {bar.x + 1, bar.y + bar.cy - arrowCy, buttonCx, arrowCy};
  const int troughTop = parts.up.y + arrowCy + 1;
  parts.trough = {bar.x + 1, troughTop, buttonCx, std::max(0, parts.down.y - 1 - troughTop)};
  const Box& trough = parts.trough;
  if (range.total <= range.shown || trough.cy < kMinThumb) return parts;
  const auto total = static_cast<int64_t>(range.total);
  const auto shown = static_cast<int64_t>(range.shown);
  const int shortest = std::clamp(parts.up.cy, kMinThumb, trough.cy);
  const int length = std::max<int>(shortest, static_cast<int>(Scale(trough.cy, shown, total)));
  const int64_t maxFirst = total - shown;
  const int64_t first = std::min<int64_t>(static_cast<int64_t>(range.first), maxFirst);
  const auto offset = static_cast<int>(Scale(trough.cy - length, first, maxFirst));
  parts.thumb = {trough.x, trough.y + offset, trough.cx, length};
  return parts;
}

ScrollPart Pixels::scrollPartAt(const Box& bar, const ScrollRange& range, int x, int y) const {
  const ScrollBarParts parts = scrollBarParts(bar, range);
  if (parts.up.Contains(x, y)) return ScrollPart::kLineUp;
  if (parts.down.Contains(x, y)) return ScrollPart::kLineDown;
  const Box& thumb = parts.thumb;
  if (thumb.Empty() || !parts.trough.Contains(x, y)) return ScrollPart::kNone;
  if (y < thumb.y) return ScrollPart::kPageUp;
  if (y >= thumb.y + thumb.cy) return ScrollPart::kPageDown;
  return ScrollPart::kThumb;
}

size_t Pixels::firstForThumb(const Box& bar, const ScrollRange& range, int y) const {
  const ScrollBarParts parts = scrollBarParts(bar, range);
  const int span = parts.trough.cy - parts.thumb.cy;
  if (parts.thumb.Empty() || span <= 0) return range.first;
  const int offset = std::clamp(y - parts.trough.y, 0, span);
  return static_cast<size_t>(Scale(offset, static_cast<int64_t>(range.MaxFirst()), span));
}

void PaintScrollBar(PixelPainter& p, const Box& bar, const ScrollBarParts& parts,
                    const ScrollBarLook& look) {
  if (bar.Empty()) return;
  const Box& trough = parts.trough;
  const Box& thumb = parts.thumb;
  p.fill(bar.x, bar.y, 1, bar.cy, Outline());
  p.fill(trough.x, trough.y - 1, trough.cx, trough.cy + 2, Outline());
  const Pixel arrows =
      look.enabled && !thumb.Empty() ? SysMetrics().colours.windowText : BevelShadow();
  for (const bool up : {true, false}) {
    const bool held = look.held == (up ? ScrollPart::kLineUp : ScrollPart::kLineDown);
    const Box& b = up ? parts.up : parts.down;
    Button(p, b, held);
    Arrow(p, b, up, held, arrows);
  }
  p.fill(trough.x, trough.y, trough.cx, trough.cy, SysMetrics().colours.scrollTrough);
  if (thumb.Empty()) return;
  // A line parts the thumb from the trough where the trough shows beyond it.
  const int troughEnd = trough.y + trough.cy, thumbEnd = thumb.y + thumb.cy;
  const int top = thumb.y + (thumb.y > trough.y ? 1 : 0);
  const int bottom = thumbEnd - (thumbEnd < troughEnd ? 1 : 0);
  p.fill(thumb.x, thumb.y, thumb.cx, thumb.cy, Outline());
  Button(p, {thumb.x, top, thumb.cx, bottom - top}, false);
}

}  // namespace pm::look
