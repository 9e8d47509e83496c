// What the cell painters share: a row filled, and text drawn in a row, through the window's
// presentation space.
#pragma once

#include <string_view>

#include "platform/pmwin.h"

namespace pm::look {

void FillRow(HPS hps, LONG x0, LONG x1, LONG y, LONG color);
void DrawRowText(HPS hps, std::string_view text, LONG x0, LONG x1, LONG y, LONG fore, LONG back,
                 USHORT flags);
// The window's rectangle, from (0, 0).
RECTL WindowRect(HWND hwnd);
// Cells a label takes: the '~' that marks its mnemonic takes none.
LONG LabelCells(std::string_view text);

}  // namespace pm::look
