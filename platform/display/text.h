// Safe text for the screen: every byte string from outside becomes glyphs that can be drawn
// without reaching the terminal as a control sequence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

struct Glyph {
  char32_t ch;
  uint8_t width;  // cells: 1, or 2 for a wide character
  bool operator==(const Glyph&) const = default;
};

// UTF-8 where the bytes are valid UTF-8; every other byte through code page 850. Control
// characters (C0, DEL, C1) and characters that would not take a cell of their own (combining
// marks, zero-width and direction controls) come out as '?'.
std::vector<Glyph> DecodeText(std::string_view bytes);

// Cells the character takes: 2 for East Asian wide and full-width characters, else 1.
int CharWidth(char32_t ch);

void AppendUtf8(std::string& out, char32_t ch);

}  // namespace display
