/*
 * Turns a scroll position into a thumb, and a dragged thumb back into a scroll position.
 * PaintScrollBar and ScrollPartAt both take the result of ThumbOf, so drawing and hit testing
 * agree only when given the same one; TopForThumb is its inverse for dragging. A thumb of height 0
 * means there is nothing to scroll, and the bar is then drawn with greyed arrows and no thumb.
 */
#include "platform/help/pixelscroll.h"

#include <algorithm>

#include "platform/pm/metrics.h"

namespace help {

namespace {

// The square arrow buttons take the bar's width at each end.
int TroughTop(const ScrollBar& bar) { return bar.y + bar.width; }
int TroughHeight(const ScrollBar& bar) { return std::max(0, bar.height - 2 * bar.width); }

void Arrow(pm::PixelPainter& p, int x, int y, int cx, int cy, bool up, bool enabled) {
  const pm::LookColours& c = pm::SysMetrics().colours;
  p.fill(x, y, cx, cy, c.dialogBackground);
  p.bevel(x, y, cx, cy, c.light, c.shadow);
  const int height = std::max(2, cx / 4), top = y + (cy - height) / 2;
  for (int i = 0; i < height; ++i) {
    const int half = up ? i : height - 1 - i;
    p.fill(x + cx / 2 - half, top + i, 2 * half + 1, 1, enabled ? c.windowText : c.shadow);
  }
}

// The trough in a fine pattern of the lit and the dialog colour.
void Trough(pm::PixelPainter& p, int x, int y, int cx, int cy) {
  const pm::LookColours& c = pm::SysMetrics().colours;
  p.fill(x, y, cx, cy, c.light);
  for (int row = 0; row < cy; ++row) {
    for (int col = (row & 1); col < cx; col += 2) p.fill(x + col, y + row, 1, 1, c.dialogBackground);
  }
}

}  // namespace

Thumb ThumbOf(const ScrollBar& bar, int lines, int rows, int top) {
  const int trough = TroughHeight(bar);
  if (lines <= rows || trough <= 0) return {};
  // 200 pixels of trough for 20 of 100 lines give a thumb of 40. It isn't let below half the bar's
  // width, itself cut to the trough so that clamp's lower bound can't pass its upper one.
  const int cy = std::clamp(trough * rows / lines, std::min(trough, bar.width / 2), trough);
  // The thumb's travel is spread over the tops from 0 to lines - rows: here 160 pixels over 80, so
  // top 40 puts it 80 below the trough's start.
  const int y = TroughTop(bar) + (trough - cy) * std::clamp(top, 0, lines - rows) / (lines - rows);
  return {y, cy};
}

ScrollPart ScrollPartAt(const ScrollBar& bar, const Thumb& thumb, int x, int y) {
  if (x < bar.x || x >= bar.x + bar.width || y < bar.y || y >= bar.y + bar.height) return ScrollPart::None;
  if (y < TroughTop(bar)) return ScrollPart::LineUp;
  if (y >= TroughTop(bar) + TroughHeight(bar)) return ScrollPart::LineDown;
  if (thumb.cy == 0) return ScrollPart::None;
  if (y < thumb.y) return ScrollPart::PageUp;
  if (y >= thumb.y + thumb.cy) return ScrollPart::PageDown;
  return ScrollPart::Thumb;
}

int TopForThumb(const ScrollBar& bar, int lines, int rows, int thumbY) {
  // The thumb's height doesn't depend on top, so 0 serves.
  const Thumb thumb = ThumbOf(bar, lines, rows, 0);
  const int travel = TroughHeight(bar) - thumb.cy;
  if (thumb.cy == 0 || travel <= 0) return 0;
  const int offset = std::clamp(thumbY - TroughTop(bar), 0, travel);
  // Adding half the travel rounds to the nearest line: offset 81 of 160 with lines - rows at 80
  // gives 6560 / 160 = 41.
  return (offset * (lines - rows) + travel / 2) / travel;
}

void PaintScrollBar(pm::PixelPainter& p, const ScrollBar& bar, const Thumb& thumb) {
  const pm::LookColours& c = pm::SysMetrics().colours;
  const bool enabled = thumb.cy > 0;
  const int x = bar.x + 1, cx = bar.width - 1;
  p.fill(bar.x, bar.y, 1, bar.height, c.frame);
  Trough(p, x, TroughTop(bar), cx, TroughHeight(bar));
  Arrow(p, x, bar.y, cx, bar.width, true, enabled);
  Arrow(p, x, bar.y + bar.height - bar.width, cx, bar.width, false, enabled);
  if (!enabled) return;
  p.fill(x, thumb.y, cx, thumb.cy, c.frame);
  p.fill(x, thumb.y + 1, cx, thumb.cy - 2, c.dialogBackground);
  p.bevel(x, thumb.y + 1, cx, thumb.cy - 2, c.light, c.shadow);
}

}  // namespace help
