// The pixel painter of list boxes, beside the cell painter in listbox_paint.cpp: a sunken
// border, the rows that show (and only those, however long the list), the selection and the
// focus mark, and the vertical scroll bar.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/pm/controls/listbox_pixels.h"
#include "platform/pm/controls/pixellook.h"

namespace pm::controls::listbox {
namespace {

void PaintRow(PixelPainter& p, const PixelGeometry& g, const ListState& state, LONG row,
              const Palette& palette, bool enabled) {
  const size_t index = state.top + static_cast<size_t>(row);
  const int top = RowTop(g, row);
  const bool selected = index < state.items.Count() && state.items.IsSelected(index);
  if (selected) p.fill(g.items.x, top, g.items.cx, g.rowHeight, ColourOf(palette.focusBack));
  if (index < state.items.Count()) {
    const std::string& text = state.items.Text(index);
    const Pixel fore = ColourOf(selected  ? palette.focusText
                                : enabled ? palette.fieldText
                                          : palette.dimmed);
    p.text(g.items.x + g.textInset, CentredLine(top, g.rowHeight),
           std::string_view(text).substr(UnitOffset(text, state.shift)), fore,
           g.items.cx - 2 * g.textInset);
  }
  const bool cursorRow = index == state.cursor || (state.items.Count() == 0 && row == 0);
  if (state.focused && cursorRow) {
    p.focusRect(g.items.x, top, g.items.cx, g.rowHeight,
                selected ? ColourOf(palette.focusText) : Outline());
  }
}

// A raised button of the scroll bar, sunken while the mouse holds it.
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
  const int mx = b.x + b.cx / 2 + (held ? 1 : 0);
  const int y0 = b.y + (b.cy - rows) / 2 + (held ? 1 : 0);
  for (int k = 0; k < rows; ++k) {
    const int half = up ? k : rows - 1 - k;
    p.fill(mx - half, y0 + k, 2 * half + 1, 1, colour);
  }
}

void PaintScrollBar(PixelPainter& p, const PixelGeometry& g, const ListState& state, bool enabled) {
  const Box& bar = g.bar;
  if (bar.Empty()) return;
  p.fill(bar.x, bar.y, 1, bar.cy, Outline());
  p.fill(g.trough.x, g.trough.y - 1, g.trough.cx, g.trough.cy + 2, Outline());
  const Box thumb = ThumbOf(g, state);
  const Pixel arrows = enabled && !thumb.Empty() ? SysMetrics().colours.windowText : BevelShadow();
  using Held = ListState::Held;
  for (const bool up : {true, false}) {
    const Box& b = up ? g.up : g.down;
    const bool held = state.held == (up ? Held::kUp : Held::kDown);
    Button(p, b, held);
    Arrow(p, b, up, held, arrows);
  }
  p.fill(g.trough.x, g.trough.y, g.trough.cx, g.trough.cy, SysMetrics().colours.scrollTrough);
  if (thumb.Empty()) return;
  // A line parts the thumb from the trough where the trough shows beyond it.
  const int troughEnd = g.trough.y + g.trough.cy, thumbEnd = thumb.y + thumb.cy;
  const int top = thumb.y + (thumb.y > g.trough.y ? 1 : 0);
  const int bottom = thumbEnd - (thumbEnd < troughEnd ? 1 : 0);
  p.fill(thumb.x, thumb.y, thumb.cx, thumb.cy, Outline());
  Button(p, {thumb.x, top, thumb.cx, bottom - top}, false);
}

}  // namespace

void PaintPixels(HWND hwnd, const ListState& state, const Palette& palette) {
  PixelPainter p(hwnd);
  const PixelGeometry g = GeometryOf(p.width(), p.height());
  const bool enabled = IsEnabled(hwnd);
  SunkenBorder(p, palette);
  p.fill(g.items.x, g.items.y, g.items.cx, g.items.cy, ColourOf(palette.field));
  for (LONG row = 0; row < g.rows && RowTop(g, row) + g.rowHeight <= g.items.y + g.items.cy;
       ++row) {
    PaintRow(p, g, state, row, palette, enabled);
  }
  PaintScrollBar(p, g, state, enabled);
}

}  // namespace pm::controls::listbox
