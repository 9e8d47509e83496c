// List boxes in pixels: a sunken border, the rows that show (and only those, however long the
// list), the selection, the focus mark around the cursor's row, and the scroll bar beside the
// rows, always there.
#include <algorithm>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/look/pixels/scrollbar.h"

namespace pm::look {
namespace {

constexpr int kBorder = 2;  // the sunken border: a bevel and an outline
constexpr int kRowGap = 2;  // a row's height beyond the font's: room for the focus mark
constexpr int kInset = 2;   // from the row's edge to its text

int RowTop(const ListGeometry& g, LONG row) {
  return g.items.y + static_cast<int>(row) * g.rowHeight;
}

void PaintRow(PixelPainter& p, const ListGeometry& g, const ListLook& look, LONG row,
              const Palette& palette) {
  const int top = RowTop(g, row);
  const bool entry = static_cast<size_t>(row) < look.rows.size();
  const bool selected = entry && look.rows[row].selected;
  if (selected) p.fill(g.items.x, top, g.items.cx, g.rowHeight, ColourOf(palette.focusBack));
  if (entry) {
    const Pixel fore = ColourOf(selected       ? palette.focusText
                                : look.enabled ? palette.fieldText
                                               : palette.dimmed);
    p.text(g.items.x + g.textInset, CentredLine(top, g.rowHeight), look.rows[row].text, fore,
           g.items.cx - 2 * g.textInset);
  }
  if (look.focused && row == look.cursorRow) {
    p.focusRect(g.items.x, top, g.items.cx, g.rowHeight,
                selected ? ColourOf(palette.focusText) : Outline());
  }
}

}  // namespace

ListGeometry Pixels::listGeometry(int cx, int cy, size_t) const {
  const SystemMetrics& m = SysMetrics();
  ListGeometry g;
  const int innerCx = std::max(0, cx - 2 * kBorder), innerCy = std::max(0, cy - 2 * kBorder);
  const int barCx = std::min(m.scrollBarWidth, innerCx);
  g.items = {kBorder, kBorder, innerCx - barCx, innerCy};
  g.bar = {kBorder + innerCx - barCx, kBorder, barCx, innerCy};
  g.rowHeight = m.charHeight + kRowGap;
  g.textInset = kInset;
  g.rows = std::max(1, innerCy / g.rowHeight);
  // Counted in the widest character, so that scrolled as far as it goes every entry shows its end.
  g.columns = std::max(1, (g.items.cx - 2 * kInset) / WidestCharacterPixels());
  return g;
}

void Pixels::paintListBox(HWND hwnd, const ListGeometry& g, const ListLook& look,
                          const Palette& palette) const {
  PixelPainter p(hwnd);
  SunkenBorder(p, palette);
  p.fill(g.items.x, g.items.y, g.items.cx, g.items.cy, ColourOf(palette.field));
  for (LONG row = 0; row < g.rows && RowTop(g, row) + g.rowHeight <= g.items.y + g.items.cy;
       ++row) {
    PaintRow(p, g, look, row, palette);
  }
  PaintScrollBar(p, g.bar, scrollBarParts(g.bar, look.scroll.range), look.scroll);
}

// The focus rectangle marks the cursor's row instead.
std::optional<POINTL> Pixels::listCaret(const ListGeometry&, LONG) const {
  return std::nullopt;
}

}  // namespace pm::look
