// A panel laid out for a window of a given width: its title, then its blocks wrapped at word
// boundaries, with the place of every link so that it can be drawn, selected and clicked.
// Places and widths are in the units of a measure: character cells, or pixels of a font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/help/library.h"

namespace help {

enum class Style { Text, Title, Heading, Link };

struct Segment {
  int col = 0;
  int width = 0;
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

// How wide a text is, and a blank; a list indents by two blanks a level.
struct Measure {
  int (*width)(std::string_view text);
  int space;
};

// Cells the text takes on the screen.
int TextWidth(std::string_view text);
inline constexpr Measure kCells{TextWidth, 1};

PanelLayout LayoutPanel(const Panel& panel, int width, const Measure& measure = kCells);

// The link drawn at (line, col), -1 when none.
int LinkAt(const PanelLayout& layout, int line, int col);

}  // namespace help
