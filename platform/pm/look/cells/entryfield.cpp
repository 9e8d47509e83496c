// Entry fields in cells: the text line in the field colours, a cell of margin at each end
// where the style asks for one, and the selection in the focus colours.
#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"

namespace pm::look {

FieldLine Cells::fieldLine(int cx, int cy, bool margin) const {
  const LONG inset = margin && cx > 2 ? 1 : 0;
  return FieldLine{inset, cx - inset, cy - 1, SysMetrics().caretWidth};
}

void Cells::paintEntryField(HWND hwnd, const FieldLook& look, const Palette& p) const {
  const RECTL all = WindowRect(hwnd);
  const FieldLine line = fieldLine(all.xRight - all.xLeft, all.yTop - all.yBottom, look.margin);
  const LONG fore = look.enabled ? p.fieldText : p.dimmed;
  const LONG back = look.enabled ? p.field : p.dialog;
  fillRect(hwnd, all, back);
  LONG x = line.x0;
  for (int part = 0; part < 3; ++part) {
    const std::string_view piece =
        look.text.substr(look.cuts[part], look.cuts[part + 1] - look.cuts[part]);
    const LONG width = TextCells(piece);
    const bool selected = part == 1;
    const LONG pieceBack = selected ? p.focusBack : back;
    FillRow(hwnd, x, x + width, line.y, pieceBack);
    DrawRowText(hwnd, piece, x, x + width, line.y, selected ? p.focusText : fore, pieceBack,
                DT_LEFT);
    x += width;
  }
}

}  // namespace pm::look
