// The program's drawing calls in cells: a row is a cell high, so y counts rows up.
#include <algorithm>

#include "platform/pm/colors.h"
#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {

void Cells::fillRect(HWND hwnd, const RECTL& r, LONG colour) const {
  Painter p(hwnd);
  const auto bg = static_cast<uint8_t>(DisplayColor(colour));
  p.fill(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom, 0, bg);
}

SHORT Cells::drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                      USHORT flags) const {
  Painter p(hwnd);
  const auto fg = static_cast<uint8_t>(DisplayColor(fore));
  const auto bg = static_cast<uint8_t>(DisplayColor(back));
  const int width = r.xRight - r.xLeft;
  if (flags & DT_ERASERECT) p.fill(r.xLeft, p.height() - r.yTop, width, r.yTop - r.yBottom, fg, bg);
  int row = p.height() - r.yTop;
  if (flags & DT_VCENTER) row = p.height() - (r.yTop + r.yBottom + 1) / 2;
  const bool mnemonic = (flags & DT_MNEMONIC) != 0;
  const int cells = std::min(TextCells(text, mnemonic), width);
  int x = r.xLeft;
  if (flags & DT_CENTER) x += (width - cells) / 2;
  else if (flags & DT_RIGHT) x += width - cells;
  return static_cast<SHORT>(p.text(x, row, text, fg, bg, width - (x - r.xLeft), mnemonic));
}

void Cells::drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG back) const {
  Painter p(hwnd);
  p.box(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom,
        static_cast<uint8_t>(DisplayColor(fore)), static_cast<uint8_t>(DisplayColor(back)));
}

}  // namespace pm::look
