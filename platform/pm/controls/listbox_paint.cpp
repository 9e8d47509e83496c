// Painting of list boxes: in cells the visible entries and the scroll column; in pixels the
// painter of listbox_pixelpaint.cpp.
#include <algorithm>

#include "platform/pm/controls/listbox_pixels.h"
#include "platform/pm/controls/pixellook.h"

namespace pm::controls::listbox {
namespace {

// The scroll column: arrows at its ends, a shaded track and the thumb where the view stands.
void DrawScrollColumn(HPS hps, const ListState& state, const Layout& layout, const Palette& p) {
  const LONG x = layout.width - 1;
  // The track covers every row first; arrows and thumb are then drawn over it.
  for (LONG row = 0; row < layout.rows; ++row) {
    DrawRowText(hps, "\xe2\x96\x91", x, x + 1, row, CLR_DARKGRAY, p.field, DT_LEFT);
  }
  LONG first = 0;
  LONG last = layout.rows - 1;
  if (layout.rows >= 3) {
    DrawRowText(hps, "^", x, x + 1, layout.rows - 1, p.text, p.dialog, DT_LEFT);
    DrawRowText(hps, "v", x, x + 1, 0, p.text, p.dialog, DT_LEFT);
    first = 1;
    last = layout.rows - 2;
  }
  // At least 1, as it divides below.
  const size_t maxTop = std::max<size_t>(1, MaxTop(state, layout));
  const LONG span = last - first;
  // With 10 rows the track runs from 1 to 8; top 10 of maxTop 20 gives 1 + 10 * 7 / 20 = 4,
  // counted from the top. Rounding down keeps the thumb off the last track row until the view is
  // at the end.
  const LONG thumb = first + static_cast<LONG>(std::min(state.top, maxTop) * span / maxTop);
  FillRow(hps, x, x + 1, layout.rows - 1 - thumb, CLR_DARKGRAY);
}

}  // namespace

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  ListState& state = StateOf(hwnd);
  const Palette p = QueryPalette(hps);
  if (InPixels()) {
    PaintPixels(hwnd, state, p);
    // This path returns early, so it must end the paint begun above itself.
    WinEndPaint(hps);
    return;
  }
  const Layout layout = LayoutOf(hwnd, state);
  const bool enabled = IsEnabled(hwnd);
  RECTL all = ClientRect(hwnd);
  // Rows past the last entry are not drawn, so this fill is what blanks them.
  WinFillRect(hps, &all, p.field);
  const LONG textWidth = layout.TextWidth();
  for (LONG row = 0; row < layout.rows; ++row) {
    const size_t index = state.top + static_cast<size_t>(row);
    if (index >= state.items.Count()) break;
    const LONG y = layout.rows - 1 - row;
    LONG fore = enabled ? p.fieldText : p.dimmed;
    LONG back = p.field;
    if (state.items.IsSelected(index)) {
      // Selection colours replace the dimmed one, even in a disabled list.
      fore = state.focused ? p.focusText : p.selectedText;
      back = state.focused ? p.focusBack : p.selected;
      FillRow(hps, 0, textWidth, y, back);
    }
    const std::string& text = state.items.Text(index);
    // shift counts text units, while substr needs an offset into the string.
    const size_t from = UnitOffset(text, state.shift);
    DrawRowText(hps, std::string_view(text).substr(from), 0, textWidth, y, fore, back, DT_LEFT);
  }
  if (layout.overflow) DrawScrollColumn(hps, state, layout, p);
  WinEndPaint(hps);
}

}  // namespace pm::controls::listbox
