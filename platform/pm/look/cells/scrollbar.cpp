/*
 * Places the parts of a scroll bar, finds the part under a point and paints the column. Geometry
 * counts y down from the top, and only PaintScrollColumn turns it into rows counted up. Both
 * scrollBarParts and scrollPartAt ask HasArrows, so what is drawn and what is hit agree.
 */
#include "platform/pm/look/cells/scrollbar.h"

#include <algorithm>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"

namespace pm::look {
namespace {

// Two arrows and at least one cell of track.
bool HasArrows(const Box& bar) { return bar.cy >= 3; }

}  // namespace

ScrollBarParts Cells::scrollBarParts(const Box& bar, const ScrollRange& range) const {
  ScrollBarParts parts;
  parts.trough = bar;
  if (HasArrows(bar)) {
    parts.up = {bar.x, bar.y, bar.cx, 1};
    parts.down = {bar.x, bar.y + bar.cy - 1, bar.cx, 1};
    parts.trough = {bar.x, bar.y + 1, bar.cx, bar.cy - 2};
  }
  // At least 1, as it divides below even when there is nothing to scroll.
  const size_t maxFirst = std::max<size_t>(1, range.MaxFirst());
  const auto span = static_cast<size_t>(std::max(0, parts.trough.cy - 1));
  // With a trough of 8, maxFirst 20 and first 10, the thumb stands 10 * 7 / 20 = 3 rows down.
  const auto row = static_cast<int>(std::min(range.first, maxFirst) * span / maxFirst);
  parts.thumb = {bar.x, parts.trough.y + row, bar.cx, 1};
  return parts;
}

// The track takes the view to the place clicked.
ScrollPart Cells::scrollPartAt(const Box& bar, const ScrollRange&, int x, int y) const {
  if (!bar.Contains(x, y)) return ScrollPart::kNone;
  if (HasArrows(bar) && y == bar.y) return ScrollPart::kLineUp;
  if (HasArrows(bar) && y == bar.y + bar.cy - 1) return ScrollPart::kLineDown;
  return ScrollPart::kJump;
}

// Takes y over the whole box given, which must be at least one cell high for the clamp's bounds to
// hold.
size_t Cells::firstForThumb(const Box& bar, const ScrollRange& range, int y) const {
  const auto span = static_cast<size_t>(std::max(1, bar.cy - 1));
  return range.MaxFirst() * static_cast<size_t>(std::clamp(y - bar.y, 0, bar.cy - 1)) / span;
}

void PaintScrollColumn(HWND hwnd, LONG height, const Box& bar, const ScrollBarParts& parts,
                       const Palette& p) {
  const LONG x = bar.x;
  const auto rowAt = [height](int y) { return height - 1 - y; };
  // The track goes first; arrows and thumb are painted over it.
  for (int y = bar.y; y < bar.y + bar.cy; ++y)
    DrawRowText(hwnd, "\xe2\x96\x91", x, x + 1, rowAt(y), CLR_DARKGRAY, p.field, DT_LEFT);
  if (!parts.up.Empty()) {
    DrawRowText(hwnd, "^", x, x + 1, rowAt(parts.up.y), p.text, p.dialog, DT_LEFT);
    DrawRowText(hwnd, "v", x, x + 1, rowAt(parts.down.y), p.text, p.dialog, DT_LEFT);
  }
  FillRow(hwnd, x, x + 1, rowAt(parts.thumb.y), CLR_DARKGRAY);
}

}  // namespace pm::look
