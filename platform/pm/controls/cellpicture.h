// Pictures made of character cells (icons) drawn in pixels: letters in the system font, the
// box-drawing characters, which the font lacks, as lines through the cells.
#pragma once

#include "platform/pm/pixelpaint.h"
#include "platform/pmwin.h"

namespace pm::controls {

// Draws the picture with its top-left at the window's top-left, one font cell a cell.
void DrawCellPicture(PixelPainter& p, const ICONTEMPLATE& picture);

}  // namespace pm::controls
