// Safe text: what reaches the screen for bytes from outside.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

#include "platform/display/headless.h"
#include "platform/display/text.h"

namespace display {
namespace {

// Only the base characters; marks joined to a cell are left out, so tests of marks compare whole
// glyphs instead.
std::u32string Chars(const std::vector<Glyph>& glyphs) {
  std::u32string out;
  for (const Glyph& g : glyphs) out += g.ch;
  return out;
}

std::vector<int> Widths(const std::vector<Glyph>& glyphs) {
  std::vector<int> out;
  for (const Glyph& g : glyphs) out.push_back(g.width);
  return out;
}

// Each byte that is not part of valid UTF-8 is read on its own through code page 850, so
// "\xe2\x82" gives two characters. Control and invisible formatting characters become '?' and
// still take one cell.
TEST(DecodeText, TableOfInputs) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
    std::vector<int> widths;
  };
  // Texts with a NUL are built with an explicit length, since a plain literal would end there.
  // Some literals are split in two because a hex escape takes every hex digit that follows:
  // "\x9b31m" would not be the byte 9b and then "31m".
  const Case cases[] = {
      {"plain ASCII", "A.TXT", U"A.TXT", {1, 1, 1, 1, 1}},
      {"an escape sequence cannot reach the terminal", "\x1b[2J", U"?[2J", {1, 1, 1, 1}},
      {"bell, newline, tab, DEL", std::string("\a\n\t\x7f", 4), U"????", {1, 1, 1, 1}},
      {"NUL inside the text", std::string("a\0b", 3), U"a?b", {1, 1, 1}},
      {"valid UTF-8", "caf\xc3\xa9", U"caf\u00e9", {1, 1, 1, 1}},
      {"C1 control encoded in UTF-8", "\xc2\x9b" "31m", U"?31m", {1, 1, 1, 1}},
      {"invalid byte through code page 850", "\x82t\xe9", U"\u00e9t\u00da", {1, 1, 1}},
      {"truncated sequence", "\xe2\x82", U"\u00d4\u00e9", {1, 1}},
      {"overlong encoding of '/'", "\xc0\xaf", U"\u2514\u00bb", {1, 1}},
      {"encoded surrogate", "\xed\xa0\x80", U"\u00dd\u00e1\u00c7", {1, 1, 1}},
      {"wide characters take two cells", "\xe6\x96\x87x", U"\u6587x", {2, 1}},
      {"emoji is wide", "\xf0\x9f\x98\x80", U"\U0001F600", {2}},
      {"direction override is not passed", "a\xe2\x80\xae" "b", U"a?b", {1, 1, 1}},
      {"zero-width space is not passed", "a\xe2\x80\x8b" "b", U"a?b", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::vector<Glyph> glyphs = DecodeText(c.bytes);
    EXPECT_EQ(Chars(glyphs), c.chars) << c.name;
    EXPECT_EQ(Widths(glyphs), c.widths) << c.name;
  }
}

// Combining marks of every script join the cell of the character before them.
TEST(DecodeText, CombiningMarksJoinTheirBase) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Glyph> glyphs;
  };
  // Each glyph is the base, its cell width and the marks on it. Joining never changes the width:
  // the Hangul consonant stays 2 wide with its vowel. A cell has room for four marks, so the fifth
  // on the 'a' is dropped, and a variation selector is not kept as a mark at all.
  const Case cases[] = {
      {"decomposed acute", "e\xcc\x81.txt",
       {{U'e', 1, {U'\u0301'}}, {U'.', 1}, {U't', 1}, {U'x', 1}, {U't', 1}}},
      {"two marks on one letter", "u\xcc\x88\xcc\x84", {{U'u', 1, {U'\u0308', U'\u0304'}}}},
      {"Hebrew point", "\xd7\xa9\xd6\xbc", {{U'\u05E9', 1, {U'\u05BC'}}}},
      {"Devanagari sign", "\xe0\xa4\x95\xe0\xa5\x8d", {{U'\u0915', 1, {U'\u094D'}}}},
      {"enclosing mark", "1\xe2\x83\x9d", {{U'1', 1, {U'\u20DD'}}}},
      {"Hangul vowel joins its consonant", "\xe1\x84\x80\xe1\x85\xa1",
       {{U'\u1100', 2, {U'\u1161'}}}},
      {"mark on a wide character", "\xe6\x96\x87\xe3\x82\x99", {{U'\u6587', 2, {U'\u3099'}}}},
      {"a lone mark stands on a blank", "\xcc\x81x", {{U' ', 1, {U'\u0301'}}, {U'x', 1}}},
      {"a mark on a control character stays on its '?'", "\x1b\xcc\x81", {{U'?', 1, {U'\u0301'}}}},
      {"marks past a cell's room are not drawn", "a\xcc\x80\xcc\x81\xcc\x82\xcc\x83\xcc\x84",
       {{U'a', 1, {U'\u0300', U'\u0301', U'\u0302', U'\u0303'}}}},
      {"a variation selector keeps the width", "\xe2\x9c\x94\xef\xb8\x8f", {{U'\u2714', 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeText(c.bytes), c.glyphs) << c.name;
}

// The one encoder of the tree, at each length's edges, and back through the decoder.
TEST(AppendUtf8, EncodesEachLengthAndDecodesBack) {
  // Both sides of each step in length: 7F and 80 for one and two bytes, 7FF and 800 for two and
  // three, FFFD and 10000 for three and four, and the last code point.
  const struct {
    char32_t ch;
    std::string bytes;
  } cases[] = {
      {U'A', "A"},
      {U'\u007F', "\x7f"},
      {U'\u0080', "\xc2\x80"},
      {U'\u00E9', "\xc3\xa9"},
      {U'\u07FF', "\xdf\xbf"},
      {U'\u0800', "\xe0\xa0\x80"},
      {U'\uFFFD', "\xef\xbf\xbd"},
      {U'\U00010000', "\xf0\x90\x80\x80"},
      {U'\U0010FFFF', "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    // Starts with text already in it, to show that the encoder appends and does not overwrite.
    std::string out = "x";
    AppendUtf8(out, c.ch);
    EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<uint32_t>(c.ch);
    char32_t back = 0;
    // The decoder returns how many bytes it used, which must be the whole encoding.
    EXPECT_EQ(DecodeUtf8(c.bytes, back), c.bytes.size());
    EXPECT_EQ(back, c.ch);
  }
}

// The cells of every character are the terminal's: a wide one where wcwidth says 2, no cell
// of its own where it says 0 for a mark.
TEST(CharWidth, AgreesWithTheTerminalsWcwidth) {
  // wcwidth answers by the current locale, so without a UTF-8 one the comparison would mean
  // nothing.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  int wrong = 0;
  // Stops after ten disagreements, so that a wrong table does not print thousands of failures.
  for (char32_t ch = 0xA0; ch <= 0x10FFFF && wrong < 10; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    const int terminal = wcwidth(static_cast<wchar_t>(ch));
    // A negative width means the C library has no printable character there, so there is nothing
    // to compare.
    if (terminal < 0) continue;
    // A mark must have width 0. For any other character a 0 from the terminal is let pass, and
    // otherwise the widths must be equal.
    const bool agrees = IsCombiningMark(ch) ? terminal == 0 : terminal == 0 || terminal == CharWidth(ch);
    if (!agrees) ++wrong;
    EXPECT_TRUE(agrees) << std::hex << static_cast<uint32_t>(ch) << " wcwidth " << terminal;
  }
  // The locale belongs to the whole process; put back so that later tests are not affected.
  std::setlocale(LC_CTYPE, "C");
}

TEST(CellBuffer, RowTextLeavesOutWideTailsAndBoundsAreChecked) {
  CellBuffer buffer(4, 2);
  buffer.at(0, 0).ch = U'\u6587';
  buffer.at(1, 0).wideTail = true;
  buffer.at(2, 0).ch = U'x';
  // The tail at column 1 adds nothing, and the untouched cell at column 3 reads as a blank: four
  // cells give three characters.
  EXPECT_EQ(buffer.rowText(0), "\xe6\x96\x87x ");
  EXPECT_EQ(buffer.rowText(1), "    ");
  // Reading a row outside the buffer gives an empty text, while at() throws.
  EXPECT_EQ(buffer.rowText(2), "");
  EXPECT_FALSE(buffer.contains(4, 0));
  EXPECT_THROW(buffer.at(4, 0), std::out_of_range);
  buffer.resize(2, 1);
  // Resizing starts from blanks; the wide character of the old row is gone.
  EXPECT_EQ(buffer.rowText(0), "  ");
}

TEST(HeadlessBackend, EventsComeInOrderAndMakeTheDescriptorReadable) {
  HeadlessBackend backend(20, 5);
  EXPECT_GE(backend.inputFd(), 0);
  KeyEvent key;
  key.key = Key::Char;
  key.ch = U'a';
  backend.injectKey(key);
  MouseEvent mouse;
  mouse.x = 3, mouse.y = 4;
  backend.injectMouse(mouse);
  // Changing the size also queues an event, behind the key and the mouse event already there.
  backend.setSize(30, 6);
  InputEvent event;
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Key);
  EXPECT_EQ(event.key, key);
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.mouse, mouse);
  ASSERT_TRUE(backend.readEvent(event));
  EXPECT_EQ(event.kind, InputEvent::Kind::Resize);
  EXPECT_EQ(backend.width(), 30);
  // The queue is empty after three events, and reading returns false instead of waiting.
  EXPECT_FALSE(backend.readEvent(event));
  backend.bell();
  backend.setPointer(PointerShape::Wait);
  EXPECT_EQ(backend.bellCount(), 1);
  EXPECT_EQ(backend.pointer(), PointerShape::Wait);
}

}  // namespace
}  // namespace display
