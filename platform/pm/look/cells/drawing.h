// What the cell painters share: a rectangle filled, text drawn in it, and the same for a row, in
// a window's cells with y counting rows up from its bottom.
#pragma once

#include <string_view>

#include "platform/pmwin.h"

namespace pm::look {

void FillCells(HWND hwnd, const RECTL& r, LONG colour);
// Answers the cells drawn.
SHORT DrawCellsText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                    USHORT flags);
void FillRow(HWND hwnd, LONG x0, LONG x1, LONG y, LONG color);
void DrawRowText(HWND hwnd, std::string_view text, LONG x0, LONG x1, LONG y, LONG fore,
                 LONG back, USHORT flags);
// The window's rectangle, from (0, 0).
RECTL WindowRect(HWND hwnd);
void FillWindow(HWND hwnd, LONG color);

}  // namespace pm::look
