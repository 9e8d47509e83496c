// A panel laid out for a window of a given width: its title, then its blocks wrapped at word
// boundaries, with the place of every link so that it can be drawn, selected and clicked.
#pragma once

#include <string>
#include <vector>

#include "platform/help/library.h"

namespace help {

enum class Style { Text, Title, Heading, Link };

struct Segment {
  int col = 0;
  std::string text;
  Style style = Style::Text;
  int link = -1;  // index into PanelLayout::links, -1 for no link
};

struct Line {
  std::vector<Segment> segments;
};

struct LinkPlace {
  int target = 0;  // panel number
  int line = 0;    // the line of its first segment
  int col = 0;
};

struct PanelLayout {
  std::vector<Line> lines;
  std::vector<LinkPlace> links;
};

PanelLayout LayoutPanel(const Panel& panel, int width);

// The link drawn at (line, col), -1 when none.
int LinkAt(const PanelLayout& layout, int line, int col);

// Cells the text takes on the screen.
int TextWidth(const std::string& text);

}  // namespace help
