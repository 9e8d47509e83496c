// Safe text for the screen: every byte string from outside becomes glyphs that can be drawn
// without reaching the terminal as a control sequence.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

// The combining marks one cell carries on its character: as many as a curses cell holds.
// Marks past these still belong to the cell; they are not drawn.
inline constexpr size_t kMaxMarks = 4;
using Marks = std::array<char32_t, kMaxMarks>;  // 0 after the last

struct Glyph {
  char32_t ch;
  uint8_t width;  // cells: 1, or 2 for a wide character
  Marks marks{};
  bool operator==(const Glyph&) const = default;
};

// UTF-8 where the bytes are valid UTF-8; every other byte through code page 850. Combining
// marks join the glyph before them (a mark with nothing before it stands on a blank).
// Control characters (C0, DEL, C1) and characters that reorder or hide the text around them
// (zero-width and direction controls) come out as '?'.
std::vector<Glyph> DecodeText(std::string_view bytes);

// Cells the character takes: 2 for East Asian wide and full-width characters, else 1; the
// same count as the terminal's wcwidth.
int CharWidth(char32_t ch);
// A character that takes no cell of its own and is drawn on the one before it.
bool IsCombiningMark(char32_t ch);

// The end of the character at i and of the combining marks that stand on it: the bytes of one
// glyph of DecodeText.
size_t CharacterEnd(std::string_view bytes, size_t i);

// How many bytes of whole characters from the start of bytes take at most room, each character
// measured on its own by measure (cells or pixels).
template <typename Measure>
size_t CharactersFitting(std::string_view bytes, int room, Measure measure) {
  size_t at = 0;
  int used = 0;
  while (at < bytes.size()) {
    const size_t end = CharacterEnd(bytes, at);
    used += measure(bytes.substr(at, end - at));
    if (used > room) break;
    at = end;
  }
  return at;
}

// Length of the valid UTF-8 sequence at the start of bytes, with its code point; 0 when the
// bytes do not start with one.
size_t DecodeUtf8(std::string_view bytes, char32_t& ch);
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace display
