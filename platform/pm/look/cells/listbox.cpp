// List boxes in cells: the entries in view, the selected ones in the selection colours (the
// focus colours while the list has the focus), and the scroll column while the list
// overflows. The caret marks the cursor's row.
#include <algorithm>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/look/cells/scrollbar.h"

namespace pm::look {

// The scroll column takes the last column while the list overflows.
ListGeometry Cells::listGeometry(int cx, int cy, size_t entries) const {
  ListGeometry g;
  g.rows = std::max(1, cy);
  const bool overflow = entries > static_cast<size_t>(g.rows) && cx > 1;
  g.columns = overflow ? cx - 1 : cx;
  g.items = {0, 0, static_cast<int>(g.columns), static_cast<int>(g.rows)};
  if (overflow) g.bar = {cx - 1, 0, 1, static_cast<int>(g.rows)};
  return g;
}

void Cells::paintListBox(HWND hwnd, const ListGeometry& g, const ListLook& look,
                         const Palette& p) const {
  FillWindow(hwnd, p.field);
  for (size_t row = 0; row < look.rows.size(); ++row) {
    const ListRowLook& entry = look.rows[row];
    const LONG y = g.rows - 1 - static_cast<LONG>(row);
    LONG fore = look.enabled ? p.fieldText : p.dimmed;
    LONG back = p.field;
    if (entry.selected) {
      fore = look.focused ? p.focusText : p.selectedText;
      back = look.focused ? p.focusBack : p.selected;
      FillRow(hwnd, 0, g.columns, y, back);
    }
    DrawRowText(hwnd, entry.text, 0, g.columns, y, fore, back, DT_LEFT);
  }
  if (!g.bar.Empty())
    PaintScrollColumn(hwnd, g.rows, g.bar, scrollBarParts(g.bar, look.scroll.range), p);
}

std::optional<POINTL> Cells::listCaret(const ListGeometry& g, LONG row) const {
  if (row < 0) return std::nullopt;
  return POINTL{0, g.rows - 1 - row};
}

}  // namespace pm::look
