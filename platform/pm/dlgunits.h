// Dialog units on the screen: 4 units a column, 8 a row, y counting up. A dialog's template
// size is its frame; the border takes the outer cells, the title stands in the top border
// line, and the controls are placed inside. Texts, entry fields, buttons, check boxes and radio
// buttons are one row high; one-row controls that stand side by side in units share a row;
// rectangles are rounded edge by edge, so controls that do not overlap in units do not overlap
// in cells; a group box keeps its items off its border lines.
#pragma once

#include <vector>

#include "platform/pmwin.h"

namespace pm {

// Cells from the lower left corner of the dialog frame.
struct CellRect {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool operator==(const CellRect&) const = default;
};

struct DialogLayout {
  int cx = 0, cy = 0;              // the frame
  std::vector<CellRect> controls;  // in template order
};

// Nearest cell, halves up (also for negative values).
LONG UnitsToColumns(LONG units);
LONG UnitsToRows(LONG units);

bool IsOneRowControl(const DLGCONTROL& control);
DialogLayout LayoutDialog(const DLGTEMPLATE& dialog);

}  // namespace pm
