// Text measured in the system font: the x of each character boundary, the boundary a click
// lands on and the part that fits agree with the advances the painter draws with.
#include <gtest/gtest.h>

#include <string>

#include "platform/display/font.h"
#include "platform/pm/pixeltext.h"

namespace {

int Advance(char32_t ch) { return display::SystemFont()->advance(ch); }

class PixelText : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!display::SystemFont(&error)) GTEST_SKIP() << error;
  }
};

TEST_F(PixelText, WidthsFollowTheAdvancesOfTheCharacters) {
  EXPECT_EQ(pm::TextPixels("iW"), Advance(U'i') + Advance(U'W'));
  EXPECT_EQ(pm::TextPixels("~Ok", true), pm::TextPixels("Ok"));
  // A combining mark stands on its letter and adds nothing.
  EXPECT_EQ(pm::TextPixels("e\xcc\x81"), Advance(U'e'));
  const std::string text = "Wi\xc3\xa9x";
  EXPECT_EQ(pm::PixelsTo(text, 0), 0);
  EXPECT_EQ(pm::PixelsTo(text, 2), Advance(U'W') + Advance(U'i'));
  EXPECT_EQ(pm::PixelsTo(text, text.size()), pm::TextPixels(text));
  EXPECT_EQ(pm::PixelsTo(text, 99), pm::TextPixels(text));
}

// A click on a character's left half goes before it, on its right half after it, and never
// between a character and its mark or inside a UTF-8 sequence.
TEST_F(PixelText, AClickLandsOnTheNearestCharacterBoundary) {
  const std::string text = "W\xc3\xa9" "e\xcc\x81i";  // W, e acute, e with a combining acute, i
  const int w = Advance(U'W'), e = Advance(U'\u00e9'), e2 = Advance(U'e');
  struct Case {
    int x;
    size_t offset;
  };
  for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{(w - 1) / 2, 0}, Case{(w + 1) / 2, 1},
                        Case{w + e / 2, 3}, Case{w + e + e2 / 2, 6}, Case{w + e + e2 - 1, 6},
                        Case{pm::TextPixels(text) + 20, text.size()}}) {
    EXPECT_EQ(pm::OffsetAtPixel(text, c.x), c.offset) << "x " << c.x;
  }
}

TEST_F(PixelText, WhatFitsEndsAtTheLastWholeCharacter) {
  const std::string text = "Wide";
  const int w = Advance(U'W'), i = Advance(U'i');
  EXPECT_EQ(pm::OffsetFitting(text, w - 1), 0u);
  EXPECT_EQ(pm::OffsetFitting(text, w), 1u);
  EXPECT_EQ(pm::OffsetFitting(text, w + i), 2u);
  EXPECT_EQ(pm::OffsetFitting(text, pm::TextPixels(text)), text.size());
  EXPECT_EQ(pm::OffsetFitting("", 10), 0u);
}

}  // namespace
