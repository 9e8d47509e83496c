// The program's drawing calls in cells: a row is a cell high, so y counts rows up.
#include "platform/pm/colors.h"
#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/paint.h"

namespace pm::look {

void Cells::fillRect(HWND hwnd, const RECTL& r, LONG colour) const { FillCells(hwnd, r, colour); }

SHORT Cells::drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                      USHORT flags) const {
  return DrawCellsText(hwnd, text, r, fore, back, flags);
}

void Cells::drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG back) const {
  Painter p(hwnd);
  p.box(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom,
        static_cast<uint8_t>(DisplayColor(fore)), static_cast<uint8_t>(DisplayColor(back)));
}

}  // namespace pm::look
