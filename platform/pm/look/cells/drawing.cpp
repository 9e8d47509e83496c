/*
 * Turns rectangles that count y up from a window's bottom into the painter's rows, which count
 * down from the top. Filling ends in FillCells and text in DrawCellsText; the row and window
 * helpers only build the rectangle for them. Both look up their colours with DisplayColor and make
 * their own Painter for each call.
 */
#include "platform/pm/look/cells/drawing.h"

#include <algorithm>

#include "platform/pm/colors.h"
#include "platform/pm/paint.h"

namespace pm::look {

void FillCells(HWND hwnd, const RECTL& r, LONG colour) {
  Painter p(hwnd);
  const auto bg = static_cast<uint8_t>(DisplayColor(colour));
  p.fill(r.xLeft, p.height() - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom, 0, bg);
}

SHORT DrawCellsText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                    USHORT flags) {
  Painter p(hwnd);
  const auto fg = static_cast<uint8_t>(DisplayColor(fore));
  const auto bg = static_cast<uint8_t>(DisplayColor(back));
  const int width = r.xRight - r.xLeft;
  if (flags & DT_ERASERECT) p.fill(r.xLeft, p.height() - r.yTop, width, r.yTop - r.yBottom, fg, bg);
  int row = p.height() - r.yTop;
  // In a window of 5 rows, a rectangle from 0 to 5 gives 5 - 3 = 2, the middle row.
  if (flags & DT_VCENTER) row = p.height() - (r.yTop + r.yBottom + 1) / 2;
  const bool mnemonic = (flags & DT_MNEMONIC) != 0;
  // Limited to the width, so that long text starts at the left edge, not before it.
  const int cells = std::min(TextCells(text, mnemonic), width);
  int x = r.xLeft;
  if (flags & DT_CENTER) x += (width - cells) / 2;
  else if (flags & DT_RIGHT) x += width - cells;
  return static_cast<SHORT>(p.text(x, row, text, fg, bg, width - (x - r.xLeft), mnemonic));
}

void FillRow(HWND hwnd, LONG x0, LONG x1, LONG y, LONG color) {
  if (x1 <= x0) return;
  FillCells(hwnd, RECTL{x0, y, x1, y + 1}, color);
}

void DrawRowText(HWND hwnd, std::string_view text, LONG x0, LONG x1, LONG y, LONG fore,
                 LONG back, USHORT flags) {
  if (x1 <= x0 || text.empty()) return;
  DrawCellsText(hwnd, text, RECTL{x0, y, x1, y + 1}, fore, back, flags);
}

RECTL WindowRect(HWND hwnd) {
  RECTL rcl{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &rcl);
  return rcl;
}

void FillWindow(HWND hwnd, LONG color) { FillCells(hwnd, WindowRect(hwnd), color); }

}  // namespace pm::look
