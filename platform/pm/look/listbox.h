// Where a list box's rows and scroll bar stand, from the window's top-left, y down, and what
// the list shows.
#pragma once

#include <string_view>
#include <vector>

#include "platform/pm/look/box.h"
#include "platform/pm/look/scrollbar.h"
#include "platform/pmwin.h"

namespace pm::look {

// The bar is empty where the look shows none.
struct ListGeometry {
  Box items;
  Box bar;
  int rowHeight = 1;
  int textInset = 0;  // from the left of a row to its text
  LONG rows = 1;      // whole rows that show
  LONG columns = 1;   // character cells a row shows whatever the characters
};

struct ListRowLook {
  std::string_view text;  // from the first character shown
  bool selected;
};

struct ListLook {
  std::vector<ListRowLook> rows;  // the entries in view, from the top row
  LONG cursorRow = -1;            // the row of the cursor entry, -1 when it is out of view
  bool focused = false;
  bool enabled = true;
  ScrollBarLook scroll;
};

}  // namespace pm::look
