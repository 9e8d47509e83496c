#include "platform/pm/look/cells/drawing.h"

#include <algorithm>

#include "platform/pm/paint.h"

namespace pm::look {

void FillRow(HPS hps, LONG x0, LONG x1, LONG y, LONG color) {
  if (x1 <= x0) return;
  RECTL rcl{x0, y, x1, y + 1};
  WinFillRect(hps, &rcl, color);
}

void DrawRowText(HPS hps, std::string_view text, LONG x0, LONG x1, LONG y, LONG fore, LONG back,
                 USHORT flags) {
  if (x1 <= x0 || text.empty()) return;
  RECTL rcl{x0, y, x1, y + 1};
  WinDrawText(hps, static_cast<SHORT>(std::min<size_t>(text.size(), 0x7FFF)), text.data(), &rcl,
              fore, back, flags);
}

RECTL WindowRect(HWND hwnd) {
  RECTL rcl{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &rcl);
  return rcl;
}

LONG LabelCells(std::string_view text) {
  const int cells = TextCells(text);
  return text.find('~') == std::string_view::npos ? cells : cells - 1;
}

}  // namespace pm::look
