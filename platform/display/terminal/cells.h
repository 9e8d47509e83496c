// What a cell of the buffer becomes on this terminal: a character that is safe to write, and
// colours, or on a monochrome terminal the attributes that stand in for them.
#pragma once

#include "platform/display/backend.h"

namespace display::terminal {

// The character to write for ch, which takes cells cells in the buffer (2 for a wide one) and
// terminalCells on the terminal (wcwidth in its locale; -1 when the locale cannot show it).
// Control characters become '?'; where the terminal cannot show ch in the width the buffer
// gave it, box drawing and a few symbols become ASCII and everything else '?'.
char32_t ShownChar(char32_t ch, int cells, int terminalCells);

// Whether a combining mark goes to the terminal with its character: only where the terminal
// draws it on that character's cell (terminalCells 0).
bool ShownMark(char32_t mark, int terminalCells);

// The ASCII stand-in for box drawing and the symbols the window system draws, or '?'.
char32_t AsciiFallback(char32_t ch);

struct Style {
  int fg = -1, bg = -1;  // curses colour numbers; -1 on a monochrome terminal
  bool bold = false, reverse = false, underline = false;
  bool operator==(const Style&) const = default;
};

// colors: the terminal's colour count (16 and more, 8, or 0 for none).
Style StyleOf(const Cell& cell, int colors);

}  // namespace display::terminal
