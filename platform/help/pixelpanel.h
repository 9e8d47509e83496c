// The help panel in pixels: the text in the system font on the window colour, links underlined
// and the selected one in the selection colours, and a row of buttons along the bottom.
// Coordinates are pixels from the client's top-left corner, y down.
#pragma once

#include <string>

#include "platform/help/layout.h"
#include "platform/help/pixelscroll.h"
#include "platform/pmwin.h"

namespace help {

// The buttons of the bottom row, in the order of both renditions.
enum BarButton { kBack, kIndex, kClose };

// Where the text and the buttons stand in a client of the given size.
struct PixelGeometry {
  int margin = 0;      // left of the text, and right
  int textTop = 0;     // the top of the first line
  int lineHeight = 0;
  int textWidth = 0;
  int rows = 0;        // whole lines that show
  int barTop = 0;
  ScrollBar scroll;  // at the right of the text
};
PixelGeometry PixelGeometryOf(int cx, int cy);

// "first-last/all" of the lines that show, empty when all do.
std::string ScrollPosition(int lines, int top, int rows);

// Widths in pixels of the system font.
Measure PixelMeasure();

// The line of the layout at y (top is the first line that shows), -1 above or below the text.
int PixelLineAt(const PixelGeometry& g, int top, int y);
// The button of the bottom row at (x, y), -1 when none.
int PixelButtonAt(const PixelGeometry& g, int x, int y);

// What of the panel shows: the first line in view, the selected link (-1 for none), and
// whether Back has a panel to go to (its button is greyed when not).
struct PanelView {
  int top = 0;
  int selected = -1;
  bool canGoBack = false;
};
void PaintPanelPixels(HWND hwnd, const PanelLayout& layout, const PanelView& view);

}  // namespace help
