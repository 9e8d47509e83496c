// A list box drawn in pixels: where its rows and the parts of its scroll bar stand, its painter,
// and its mouse. Pixels from the window's top-left corner, y down.
#pragma once

#include "platform/pm/controls/listbox.h"

namespace pm::controls::listbox {

struct Box {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool Contains(int px, int py) const { return px >= x && px < x + cx && py >= y && py < y + cy; }
  bool Empty() const { return cx <= 0 || cy <= 0; }
};

struct PixelGeometry {
  Box items;     // the rows of entries, inside the border
  Box bar;       // the vertical scroll bar right of them, its dividing line included
  Box up, down;  // its arrow buttons
  Box trough;    // between the arrows
  int rowHeight = 1;
  int textInset = 0;  // from the left of a row to its text
  LONG rows = 1;      // whole rows that show
  LONG columns = 1;   // characters of the system font a row shows
};

PixelGeometry GeometryOf(int cx, int cy);
// The top of the row'th row that shows.
inline int RowTop(const PixelGeometry& g, LONG row) {
  return g.items.y + static_cast<int>(row) * g.rowHeight;
}
// The thumb in the trough, sized by the part of the list that shows; empty when the whole list
// shows or the trough has no room for it.
Box ThumbOf(const PixelGeometry& g, const ListState& state);

void PaintPixels(HWND hwnd, const ListState& state, const Palette& palette);
MRESULT OnPixelMouse(HWND hwnd, USHORT msg, MPARAM mp1);

}  // namespace pm::controls::listbox
