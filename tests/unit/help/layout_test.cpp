// Panels laid out for a width: wrapping, lists, links and their places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/help/layout.h"

namespace {

using help::LayoutPanel;
using help::Library;
using help::PanelLayout;

// The lines as the screen shows them.
std::vector<std::string> Text(const PanelLayout& layout) {
  // Each entry becomes one plain string, so a whole layout can be compared at once; a line without
  // segments gives an empty string.
  std::vector<std::string> out;
  for (const auto& line : layout.lines) {
    std::string text;
    for (const auto& seg : line.segments) {
      // Fills the gap up to the segment's column with spaces. resize also cuts, so segments must
      // come in rising column order without overlap, or earlier text is lost.
      text.resize(seg.col, ' ');
      text += seg.text;
    }
    out.push_back(text);
  }
  return out;
}

PanelLayout Lay(const std::string& markup, int width) {
  // Static, so the library is still there after the layout is returned. The next call replaces its
  // contents. Markup without a panel makes at(0) throw.
  static Library library;
  library = Library::Parse(markup);
  return LayoutPanel(library.panels().at(0), width);
}

// At width 16 "The quick brown" takes 15 cells and " fox" no longer fits. "  - Tab moves to" fills
// exactly 16, and its continuation lines start under the item's text at column 4. The 20-letter
// word has no space to break at, so it is cut into 16 and 4.
TEST(Layout, WrapsParagraphsAndLists) {
  PanelLayout layout = Lay(
      ":h1 res=1.Keys Help\n:p.The quick brown fox jumps over the lazy dog.\n"
      ":ul.\n:li.Tab moves to the next field\n:li.Esc\n:eul.\n:p.Antidisestablishment",
      16);
  EXPECT_EQ(Text(layout), (std::vector<std::string>{
                              "Keys Help", "", "The quick brown", "fox jumps over", "the lazy dog.",
                              "", "  - Tab moves to", "    the next", "    field", "  - Esc", "",
                              "Antidisestablish", "ment"}));
}

TEST(Layout, LinksKeepTheirPlaces) {
  PanelLayout layout =
      Lay(":h1 res=1.T\n:p.See :link reftype=hd res=7.two words:elink. and "
          ":link reftype=hd res=8.x:elink.",
          10);
  EXPECT_EQ(Text(layout), (std::vector<std::string>{"T", "", "See two", "words and", "x"}));
  ASSERT_EQ(layout.links.size(), 2u);
  EXPECT_EQ(layout.links[0].target, 7);
  EXPECT_EQ(layout.links[0].line, 2);
  EXPECT_EQ(layout.links[0].col, 4);
  EXPECT_EQ(layout.links[1].target, 8);
  EXPECT_EQ(layout.links[1].line, 4);
  // Both halves of the wrapped link are the same link.
  EXPECT_EQ(help::LinkAt(layout, 2, 5), 0);
  EXPECT_EQ(help::LinkAt(layout, 3, 0), 0);
  // Column 4 is the last letter of "words" and column 5 the space after it: a link ends with its
  // text.
  EXPECT_EQ(help::LinkAt(layout, 3, 4), 0);
  EXPECT_EQ(help::LinkAt(layout, 3, 5), -1);
  EXPECT_EQ(help::LinkAt(layout, 3, 7), -1);
  EXPECT_EQ(help::LinkAt(layout, 4, 0), 1);
  // A place below the last line is no error, just no link.
  EXPECT_EQ(help::LinkAt(layout, 9, 0), -1);
}

// The run of spaces and the empty line would both vanish in a paragraph.
TEST(Layout, PreformattedLinesAreKept) {
  PanelLayout layout = Lay(":h1 res=1.T\n:xmp.\nF1     help\n\nEsc    close\n:exmp.", 40);
  EXPECT_EQ(Text(layout), (std::vector<std::string>{"T", "", "F1     help", "", "Esc    close"}));
}

TEST(Layout, NarrowAndWideText) {
  // Wide characters take two cells and are never split; a tiny width still makes progress.
  PanelLayout layout = Lay(":h1 res=1.T\n:p.\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e", 8);
  // Three characters fill 6 of the 8 cells. Counted as bytes they would be 9 and would wrap.
  EXPECT_EQ(Text(layout),
            (std::vector<std::string>{"T", "", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e"}));
  // Five characters need 10 cells: four fill the line and the fifth moves down.
  layout = Lay(":h1 res=1.T\n:p.\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5\xe6\x9c\xac", 8);
  EXPECT_EQ(Text(layout), (std::vector<std::string>{"T", "",
                                                    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x97\xa5",
                                                    "\xe6\x9c\xac"}));
  // Four nested lists indent past a width of 1. The check is that the call returns with some
  // lines, not what they hold.
  EXPECT_FALSE(Lay(":h1 res=1.T\n:ol.\n:ol.\n:ol.\n:ol.\n:li.deep item text\n", 1).lines.empty());
}

}  // namespace
