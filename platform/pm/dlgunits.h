// Dialog units on the screen: 4 units a column, 8 a row, y counting up. A dialog's template
// size is its frame; the border takes the outer cells, the title stands in the top border
// line, and the controls are placed inside. Texts, entry fields, buttons, check boxes and radio
// buttons are one row high; one-row controls that stand side by side in one group box (or
// outside all) share a row. The rule: a control's left and bottom edges go to the nearest cell
// edge and its size to the nearest whole cells, so that equal sizes stay equal; three or more
// things evenly spaced in one column (rows of controls, group boxes of one size) keep one
// whole pitch in cells, the rounded one where it fits, else the one rounded down. Controls
// that do not overlap in units do not overlap in cells, and a group box keeps its items off
// its border lines.
//
// In a window the units map by the system font's average character width and its height,
// x = units * charWidth / 4 and y = units * charHeight / 8 pixels, and a template's size is the
// client area: the part below the title bar, inside the dialog border. The frame is that area
// with the border around it and the title bar above it; a control's units count from the area's
// lower left corner. Each edge is mapped on its own, so controls that do not overlap in units
// do not overlap in pixels.
#pragma once

#include <vector>

#include "platform/pm/metrics.h"
#include "platform/pmwin.h"

namespace pm {

// From the lower left corner of the dialog frame, in the rendition's units: cells, or pixels.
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

// Dialog units in pixels with the given metrics, rounded down, and back.
LONG PixelsX(LONG units, const SystemMetrics& metrics);
LONG PixelsY(LONG units, const SystemMetrics& metrics);
LONG UnitsX(LONG x, const SystemMetrics& metrics);
LONG UnitsY(LONG y, const SystemMetrics& metrics);

bool IsOneRowControl(const DLGCONTROL& control);
// The layout in cells; the pixel layout with the given metrics. The look in use chooses
// between them (Look::layoutDialog).
DialogLayout CellLayout(const DLGTEMPLATE& dialog);
DialogLayout PixelLayout(const DLGTEMPLATE& dialog, const SystemMetrics& metrics);

}  // namespace pm
