#include "platform/pm/look/cells/drawing.h"

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {

void FillRow(HWND hwnd, LONG x0, LONG x1, LONG y, LONG color) {
  if (x1 <= x0) return;
  CellsLook().fillRect(hwnd, RECTL{x0, y, x1, y + 1}, color);
}

void DrawRowText(HWND hwnd, std::string_view text, LONG x0, LONG x1, LONG y, LONG fore,
                 LONG back, USHORT flags) {
  if (x1 <= x0 || text.empty()) return;
  CellsLook().drawText(hwnd, text, RECTL{x0, y, x1, y + 1}, fore, back, flags);
}

RECTL WindowRect(HWND hwnd) {
  RECTL rcl{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &rcl);
  return rcl;
}

void FillWindow(HWND hwnd, LONG color) { CellsLook().fillRect(hwnd, WindowRect(hwnd), color); }

LONG LabelCells(std::string_view text) {
  const int cells = TextCells(text);
  return text.find('~') == std::string_view::npos ? cells : cells - 1;
}

}  // namespace pm::look
