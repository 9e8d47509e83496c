#include <gtest/gtest.h>

#include "platform/display/terminal/cells.h"

namespace display::terminal {
namespace {

TEST(TerminalCells, ShownChar) {
  struct Case {
    const char* name;
    char32_t ch;
    int cells, terminalCells;
    char32_t shown;
  };
  const Case cases[] = {
      {"letter", U'a', 1, 1, U'a'},
      {"ESC", U'\x1b', 1, -1, U'?'},
      {"BEL", U'\a', 1, -1, U'?'},
      {"newline", U'\n', 1, -1, U'?'},
      {"DEL", U'\x7f', 1, -1, U'?'},
      {"C1 CSI", U'\u009b', 1, -1, U'?'},
      {"surrogate", 0xD800, 1, -1, U'?'},
      {"beyond Unicode", 0x110000, 1, -1, U'?'},
      {"accent in UTF-8", U'é', 1, 1, U'é'},
      {"box in UTF-8", U'┌', 1, 1, U'┌'},
      {"box without UTF-8", U'┌', 1, -1, U'+'},
      {"line without UTF-8", U'─', 1, -1, U'-'},
      {"double line without UTF-8", U'║', 1, -1, U'|'},
      {"shade without UTF-8", U'░', 1, -1, U'#'},
      {"arrow without UTF-8", U'▼', 1, -1, U'v'},
      {"letter the locale lacks", U'ж', 1, -1, U'?'},
      {"wide", U'中', 2, 2, U'中'},
      {"wide where the terminal thinks narrow", U'中', 2, 1, U'?'},
      {"narrow where the terminal thinks wide", U'中', 1, 2, U'?'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownChar(c.ch, c.cells, c.terminalCells), c.shown) << c.name;
}

TEST(TerminalCells, Colours) {
  // Classic order (1 blue, 4 red) to curses' (1 red, 4 blue); bright ones above 8.
  EXPECT_EQ(StyleOf(Cell{U'x', 15, 1}, 16), (Style{15, 4}));
  EXPECT_EQ(StyleOf(Cell{U'x', 4, 6}, 16), (Style{1, 3}));
  // Eight colours: a bright text is bold.
  EXPECT_EQ(StyleOf(Cell{U'x', 14, 1}, 8), (Style{3, 4, true}));
  // Attributes of the cell come on top.
  Cell underlined{U'x', 0, 7, kUnderline | kBold};
  EXPECT_EQ(StyleOf(underlined, 16), (Style{0, 7, true, false, true}));
}

TEST(TerminalCells, MonochromeStandIns) {
  // A light background is reverse video, a bright text on dark bold.
  EXPECT_EQ(StyleOf(Cell{U'x', 0, 7}, 0), (Style{-1, -1, false, true}));
  EXPECT_EQ(StyleOf(Cell{U'x', 7, 0}, 0), (Style{-1, -1}));
  EXPECT_EQ(StyleOf(Cell{U'x', 15, 1}, 0), (Style{-1, -1, true}));
  EXPECT_EQ(StyleOf(Cell{U'x', 15, 3}, 0), (Style{-1, -1, true}));
  // Selected text (reverse) on a light dialog turns back to normal video.
  EXPECT_EQ(StyleOf(Cell{U'x', 0, 7, kReverse}, 0), (Style{-1, -1}));
}

}  // namespace
}  // namespace display::terminal
