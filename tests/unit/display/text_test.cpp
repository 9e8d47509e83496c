// Safe text: what reaches the screen for bytes from outside.
#include <gtest/gtest.h>

#include "platform/display/headless.h"
#include "platform/display/text.h"

namespace display {
namespace {

// Feeds raw byte strings to DecodeText and compares the characters and cell widths of the glyphs
// that come back, then checks a cell buffer's row text and bounds and the order of events in the
// headless backend. Chars and Widths split one glyph vector in two, so a failure shows which half
// is wrong. The tests share no state; each builds its own objects.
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

TEST(DecodeText, TableOfInputs) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
    std::vector<int> widths;
  };
  // A string with a NUL inside needs its length spelled out, or it would end there: "a\0b" with 3
  // keeps all three bytes. Literals such as "\x9b" "31m" are split because a hex escape takes in
  // every hex digit after it. A broken sequence is decoded byte by byte: \xe2\x82 gives two glyphs
  // of one cell each.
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
      {"a lone combining mark", "\xcc\x81", U"?", {1}},
  };
  for (const Case& c : cases) {
    const std::vector<Glyph> glyphs = DecodeText(c.bytes);
    EXPECT_EQ(Chars(glyphs), c.chars) << c.name;
    EXPECT_EQ(Widths(glyphs), c.widths) << c.name;
  }
}

TEST(CellBuffer, RowTextLeavesOutWideTailsAndBoundsAreChecked) {
  CellBuffer buffer(4, 2);
  buffer.at(0, 0).ch = U'\u6587';
  // The wide character at column 0 also covers column 1, whose cell adds nothing to the text, so
  // four cells give three characters.
  buffer.at(1, 0).wideTail = true;
  buffer.at(2, 0).ch = U'x';
  EXPECT_EQ(buffer.rowText(0), "\xe6\x96\x87x ");
  EXPECT_EQ(buffer.rowText(1), "    ");
  EXPECT_EQ(buffer.rowText(2), "");
  EXPECT_FALSE(buffer.contains(4, 0));
  EXPECT_THROW(buffer.at(4, 0), std::out_of_range);
  buffer.resize(2, 1);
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
  // The new size is queued as an event behind the key and the mouse, so three reads succeed and
  // the fourth finds nothing.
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
  EXPECT_FALSE(backend.readEvent(event));
  backend.bell();
  backend.setPointer(PointerShape::Wait);
  EXPECT_EQ(backend.bellCount(), 1);
  EXPECT_EQ(backend.pointer(), PointerShape::Wait);
}

}  // namespace
}  // namespace display
