/*
 * Converts between bytes and characters laid out in terminal cells. DecodeText tries UTF-8 at each
 * position and falls back to a single-byte code page, so every byte string gives some text; marks
 * join the glyph before them and unshowable characters become '?'. CharacterEnd steps over the
 * same bytes without building glyphs, and AppendUtf8 is the way back to bytes. The range tables
 * must stay sorted, as every lookup is a binary search.
 */
#include "platform/display/text.h"

#include <algorithm>
#include <array>
#include <utility>

namespace display {
namespace {

// Entry i stands for byte 0x80 + i; lower bytes are always valid UTF-8 and never get here.
constexpr std::array<char16_t, 128> kCodePage850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

using Range = std::pair<char32_t, char32_t>;

#include "platform/display/widths.inc"

// Characters that reorder or hide the text around them, or are no characters at all.
constexpr Range kHidden[] = {
    {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F}, {0xD800, 0xDFFF},
    {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
};

// Variation selectors pick a presentation of the character before them, which may change its
// width on the terminal: they belong to that cell but are not passed on.
bool IsVariationSelector(char32_t ch) {
  return (ch >= 0xFE00 && ch <= 0xFE0F) || (ch >= 0xE0100 && ch <= 0xE01EF);
}

// The tables are sorted and do not overlap.
template <size_t N>
bool InRanges(const Range (&ranges)[N], char32_t ch) {
  // Finds the first range that starts after ch, so only the one before it can hold ch. In kHidden,
  // 0x2030 lands after {0x2028, 0x202E}, and being above 0x202E it is not hidden.
  const Range* after = std::upper_bound(std::begin(ranges), std::end(ranges), ch,
                                        [](char32_t c, const Range& r) { return c < r.first; });
  return after != std::begin(ranges) && ch <= (after - 1)->second;
}

bool Shown(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return false;
  return !InRanges(kHidden, ch);
}

// A zero slot is free; once all are taken, further marks are dropped.
void AddMark(Glyph& glyph, char32_t mark) {
  for (char32_t& slot : glyph.marks) {
    if (slot == 0) {
      slot = mark;
      return;
    }
  }
}

}  // namespace

// Length of the valid UTF-8 sequence at the start of bytes and its code point, or 0.
size_t DecodeUtf8(std::string_view bytes, char32_t& ch) {
  if (bytes.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  size_t len;
  // The smallest code point that needs len bytes: 0xC0 0x80 would decode to 0, below 0x80, and is
  // refused as overlong.
  char32_t min;
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, ch = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, ch = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, ch = b0 & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return 0;
    // Six bits a byte: 0xE2 0x82 0xAC goes 0x2, 0x82, 0x20AC. When a later check returns 0, ch
    // holds a leftover that callers must not use.
    ch = (ch << 6) | (b & 0x3F);
  }
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
  return len;
}

// Characters below the table's first range skip the search.
int CharWidth(char32_t ch) { return ch >= kWide[0].first && InRanges(kWide, ch) ? 2 : 1; }

bool IsCombiningMark(char32_t ch) { return ch >= kMarks[0].first && InRanges(kMarks, ch); }

std::vector<Glyph> DecodeText(std::string_view bytes) {
  std::vector<Glyph> glyphs;
  // No byte yields more than one glyph, so this is enough room.
  glyphs.reserve(bytes.size());
  while (!bytes.empty()) {
    // Plain ASCII, nearly every name: one cell each, control characters shown as '?'.
    if (const auto b0 = static_cast<unsigned char>(bytes[0]); b0 < 0x80) {
      glyphs.push_back({b0 >= 0x20 && b0 != 0x7F ? static_cast<char32_t>(b0) : U'?', 1});
      bytes.remove_prefix(1);
      continue;
    }
    char32_t ch;
    size_t len = DecodeUtf8(bytes, ch);
    if (len == 0) {
      // ASCII was handled above, so the index is 0 to 127. Only this one byte is used up, and
      // UTF-8 is tried again at the next.
      ch = kCodePage850[static_cast<unsigned char>(bytes[0]) - 0x80];
      len = 1;
    }
    bytes.remove_prefix(len);
    if (IsCombiningMark(ch)) {
      // A mark at the very start gets a blank to sit on.
      if (glyphs.empty()) glyphs.push_back({U' ', 1});
      if (!IsVariationSelector(ch)) AddMark(glyphs.back(), ch);
      continue;
    }
    // Replaced before the width is taken, so the cell count fits the '?'.
    if (!Shown(ch)) ch = U'?';
    glyphs.push_back({ch, static_cast<uint8_t>(CharWidth(ch))});
  }
  return glyphs;
}

// The index just past the character at i and its marks; i must lie inside bytes. An undecodable
// byte counts as one character, as in DecodeText.
size_t CharacterEnd(std::string_view bytes, size_t i) {
  char32_t ch = 0;
  const size_t length = DecodeUtf8(bytes.substr(i), ch);
  i += length ? length : 1;
  for (size_t next; i < bytes.size() && (next = DecodeUtf8(bytes.substr(i), ch)) > 0 && IsCombiningMark(ch);)
    i += next;
  return i;
}

// Checks nothing, so ch must be a valid code point. The inverse of DecodeUtf8: 0x20AC is below
// 0x10000 and gives 0xE2 0x82 0xAC.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace display
