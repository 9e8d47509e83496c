// Where the help panel's text, its row of buttons and its scroll bar stand, from the window's
// top-left, y down, and what the panel shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/look/box.h"
#include "platform/pm/look/scrollbar.h"

namespace pm::look {

struct HelpGeometry {
  int margin = 0;  // left of the text, and right
  int textTop = 0;
  int lineHeight = 1;
  int textWidth = 1;
  int rows = 1;  // whole lines that show
  int barTop = 0;
  Box scroll;  // empty where the look shows none
};

// The buttons of the bottom row.
enum HelpButton { kHelpBack, kHelpIndex, kHelpClose };

enum class HelpStyle { kText, kTitle, kHeading, kLink };

struct HelpRun {
  std::string_view text;
  int col, width;
  HelpStyle style;
  int link;  // -1 for none
};

struct HelpLook {
  std::vector<std::vector<HelpRun>> lines;  // the lines in view, from the top
  int selected = -1;                        // the selected link
  bool canGoBack = false;
  std::string position;  // which lines show of how many, empty when all do
  ScrollBarLook scroll;
};

}  // namespace pm::look
