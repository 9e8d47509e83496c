/*
 * Checks the bitmap font that the pixel screens draw with, and the rectangle arithmetic used for
 * clipping. The drawing tests start from a blank surface, draw characters at known places and
 * count the pixels that are no longer zero, so they test where ink lands and not its exact shape.
 * Metrics, the box for unknown characters, the fallback font and failed loads are covered as well.
 * The tests need the system font to be installed, and the one for the fallback is skipped without
 * it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/display/font.h"
#include "platform/display/pixels.h"

namespace {

using display::BitmapFont;
using display::PixelRect;
using display::PixelSurface;

// Counts the pixels in r that are not 0. A new surface is all 0 and the tests draw in white, so
// the count is the ink drawn there.
int Ink(const PixelSurface& s, const PixelRect& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.cy; ++y) {
    for (int x = r.x; x < r.x + r.cx; ++x) n += s.at(x, y) != 0;
  }
  return n;
}

// A proportional sans whose average width and height keep dialogs at the size of an 8 x 16 cell.
TEST(SystemFont, IsAProportionalBitmapFontWithLatin1) {
  std::string error;
  const BitmapFont* font = display::SystemFont(&error);
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->averageWidth(), 8);
  EXPECT_EQ(font->height(), 16);
  EXPECT_LT(font->advance(U'i'), font->advance(U'W')) << "the 8 x 16 font: is xfonts-75dpi installed (scripts/setup)?";
  for (char32_t ch : {U'A', U'z', U'~', U'\u00e9', U'\u00fc'}) {
    EXPECT_TRUE(font->has(ch)) << int(ch);
    EXPECT_LE(font->advance(ch), font->widestAdvance()) << int(ch);
  }
}

// The surface is four W widths wide and each drawing gets its own stretch of it, so the ink of one
// cannot be counted for another: the whole W at 0, the clipped one at w, the box at 2 * w.
TEST(SystemFont, DrawsInsideTheClipOnlyAndMarksMissingCharacters) {
  const BitmapFont* font = display::SystemFont();
  ASSERT_NE(font, nullptr);
  const int w = font->advance(U'W'), h = font->height();
  PixelSurface s(4 * w, h);
  font->draw(s, 0, 0, U'W', 0xFFFFFF, s.bounds());
  EXPECT_GT(Ink(s, {0, 0, w, h}), 10);
  // Half the character clipped away: nothing lands to its right.
  font->draw(s, w, 0, U'W', 0xFFFFFF, {w, 0, w / 2, h});
  EXPECT_GT(Ink(s, {w, 0, w / 2, h}), 0);
  EXPECT_EQ(Ink(s, {w + w / 2, 0, w - w / 2, h}), 0);
  // A character no font has still shows, as a box one average width wide.
  ASSERT_FALSE(font->covers(U'\U0010FFFD'));
  EXPECT_EQ(font->advance(U'\U0010FFFD'), font->averageWidth());
  font->draw(s, 2 * w, 0, U'\U0010FFFD', 0xFFFFFF, s.bounds());
  // The box's outline passes one pixel in from the left and two down, so this fails if the box is
  // left out or drawn elsewhere.
  EXPECT_NE(s.at(2 * w + 1, 2), 0u);
  // More ink than one column of the full height could hold, so a single vertical stroke does not
  // pass for a box.
  EXPECT_GT(Ink(s, {2 * w, 0, font->averageWidth(), h}), h);
}

// What the system font lacks comes from Unifont, inside the average widths its character takes.
TEST(SystemFont, DrawsWhatItLacksFromTheFallbackInItsCells) {
  const BitmapFont* font = display::SystemFont();
  ASSERT_NE(font, nullptr);
  if (!font->fallback()) GTEST_SKIP() << "GNU Unifont is not installed (scripts/setup)";
  const int w = font->averageWidth(), h = font->height();
  struct Case {
    char32_t ch;
    int cells;
  };
  for (const Case& c : {Case{U'\u0416', 1}, Case{U'\u4E2D', 2}, Case{U'\u0E01', 1}, Case{U'\u2603', 1},
                      Case{U'\U0001F600', 2}}) {
    // The two questions differ: has() asks about the font itself, covers() also counts what the
    // fallback supplies.
    EXPECT_FALSE(font->has(c.ch));
    EXPECT_TRUE(font->covers(c.ch));
    EXPECT_EQ(font->advance(c.ch), c.cells * w) << int(c.ch);
    // Room for one empty cell on each side of even a two-cell character: drawn at (w, h), it takes
    // x from w to 3 * w of 4 * w, and the middle one of three rows. Ink that strays is then on the
    // surface and gets counted.
    PixelSurface s(4 * w, 3 * h);
    font->draw(s, w, h, c.ch, 0xFFFFFF, s.bounds());
    const PixelRect cells{w, h, c.cells * w, h};
    EXPECT_GT(Ink(s, cells), 4) << int(c.ch);
    EXPECT_EQ(Ink(s, s.bounds()), Ink(s, cells)) << int(c.ch) << " ink outside its cells";
  }
}

// One path does not exist and the other holds plain text. Both must give null and an error that
// names the path, so that the user can tell which file was meant.
TEST(BitmapFontLoad, RefusesWhatIsNotABitmapFont) {
  const std::string notFont = testing::TempDir() + "/not-a-font.pcf";
  std::ofstream(notFont) << "plain text";
  for (const std::string& path : {std::string("/nonexistent/8x16.pcf.gz"), notFont}) {
    std::string error;
    EXPECT_EQ(BitmapFont::Load(path, error), nullptr) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  std::remove(notFont.c_str());
}

// Rectangles are a corner and a size: a covers 0 to 9 and b covers 5 to 14 on each axis, so they
// share 5 to 9 (size 5) and together span 0 to 14 (size 15).
TEST(PixelRect, IntersectAndUnite) {
  const PixelRect a{0, 0, 10, 10}, b{5, 5, 10, 10}, far{20, 20, 2, 2};
  EXPECT_EQ(a.intersect(b), (PixelRect{5, 5, 5, 5}));
  EXPECT_TRUE(a.intersect(far).empty());
  EXPECT_EQ(a.unite(b), (PixelRect{0, 0, 15, 15}));
  // An empty rectangle adds nothing to a union. Were its corner at (0, 0) counted, a union started
  // from an empty one would grow towards the origin.
  EXPECT_EQ(a.unite(PixelRect{}), a);
}

}  // namespace
