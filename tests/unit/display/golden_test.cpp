/*
 * Tests the comparison of a drawn surface with a stored PNG, then uses such a comparison on the
 * system font. The fixture writes a small golden image into a sandbox, and the tests pass
 * MatchesGoldenFile equal, changed, resized or missing images and look at its message and at the
 * files it leaves behind. Its last argument chooses between comparing and rewriting the golden
 * image. The last test draws text by hand, glyph by glyph, and compares it with a stored image.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/display/font.h"
#include "platform/display/png.h"
#include "platform/display/text.h"
#include "support/sandbox.h"

using namespace display;
namespace fs = std::filesystem;

namespace {

constexpr Pixel kGrey = Rgb(0xC0, 0xC0, 0xC0), kBlue = Rgb(0, 0, 0x80);

// A failed read is reported as a test failure but does not stop the test; the comparison with the
// returned surface then follows.
PixelSurface Read(const std::string& path) {
  PixelSurface surface;
  std::string error;
  EXPECT_TRUE(ReadPng(path, surface, error)) << error;
  return surface;
}

// The order of construction matters: the sandbox belongs to the base class and exists first, then
// the paths are built from it, then golden_, and only then does the constructor's body write the
// file. The "build/actual" folder is not created here, so the comparison has to create it when it
// keeps an image.
class GoldenFile : public SandboxTest {
 protected:
  GoldenFile() {
    box.mkdir("golden");
    std::string error;
    // A blue patch on the grey, covering x 2 to 11 and y 1 to 4, so that the image is not one flat
    // colour.
    golden_.fill({2, 1, 10, 4}, kBlue);
    EXPECT_TRUE(WritePng(goldenPath, golden_, error)) << error;
  }
  const std::string goldenPath = box.host("golden/dialog.png");
  const std::string actualPath = box.host("build/actual/dialog.png");
  PixelSurface golden_{30, 20, kGrey};
};

}  // namespace

TEST_F(GoldenFile, TheSameImageMatchesAndClearsAnOldActualOne) {
  box.mkdir("build/actual");
  // Not even a PNG: the old file must go without being read as an image.
  box.write("build/actual/dialog.png", "from a failed run");
  EXPECT_TRUE(MatchesGoldenFile(golden_, goldenPath, actualPath, false));
  EXPECT_FALSE(fs::exists(actualPath));
}

TEST_F(GoldenFile, AMismatchCountsThePixelsNamesTheFirstAndKeepsTheActualImage) {
  PixelSurface actual = golden_;
  // Pixels are compared row by row: (25, 3) is named first because its row comes before row 7,
  // although (4, 7) lies further left. The total of 600 is 30 x 20.
  actual.set(25, 3, kBlue);
  actual.set(4, 7, Rgb(0x12, 0x34, 0x56));
  actual.set(5, 7, Rgb(0x12, 0x34, 0x56));
  const testing::AssertionResult result = MatchesGoldenFile(actual, goldenPath, actualPath, false);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("3 of 600 pixels differ, the first at (25, 3): #000080 "
                                               "where the golden image has #C0C0C0"),
            std::string::npos)
      << result.message();
  EXPECT_NE(std::string(result.message()).find("the actual image is " + actualPath), std::string::npos);
  EXPECT_EQ(Read(actualPath), actual);
  // A failed comparison must leave the golden image as it was.
  EXPECT_EQ(Read(goldenPath), golden_);
}

TEST_F(GoldenFile, AnotherSizeOrNoGoldenImageFailsAndKeepsTheActualImage) {
  struct Case {
    const char* name;
    std::string golden;
    PixelSurface actual;
    std::string says;
  };
  const Case cases[] = {
      {"other size", goldenPath, PixelSurface(30, 21, kGrey), "the image is 30x21, the golden one 30x20"},
      {"no golden", box.host("golden/none.png"), golden_, "no golden image: cannot read"},
  };
  // Both cases use the same actualPath, so the second also shows that an image kept from an
  // earlier failure is replaced.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::AssertionResult result = MatchesGoldenFile(c.actual, c.golden, actualPath, false);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(c.says), std::string::npos) << result.message();
    EXPECT_EQ(Read(actualPath), c.actual);
  }
}

TEST_F(GoldenFile, UpdatingRewritesTheGoldenImageEvenInANewFolder) {
  const PixelSurface changed(12, 8, kBlue);
  // With the last argument true a different image, even one of another size, is a success and
  // becomes the golden one.
  EXPECT_TRUE(MatchesGoldenFile(changed, goldenPath, actualPath, true));
  EXPECT_EQ(Read(goldenPath), changed);
  // The folder "new" does not exist yet.
  const std::string fresh = box.host("golden/new/first.png");
  EXPECT_TRUE(MatchesGoldenFile(changed, fresh, actualPath, true));
  EXPECT_EQ(Read(fresh), changed);
  EXPECT_FALSE(fs::exists(actualPath));
}

// The system font as the pixel screens show it: Latin letters, Latin-1 accents, and from the
// fallback line drawing, Cyrillic, a wide character and a decomposed accent on its letter; a
// character no font has is a hollow box of its average width.
TEST(SystemFontGolden, DrawsTextAndMissingCharactersAsStored) {
  const BitmapFont* font = SystemFont();
  ASSERT_NE(font, nullptr);
  const std::string_view lines[] = {
      "Kesto - File Search  ~Ok  [x] (*)",
      "\xc3\x84\xc3\x96\xc3\x9c \xc3\xa4\xc3\xb6\xc3\xbc \xc3\x9f \xc3\xa9 \xc2\xa9 \xc2\xb1 0123456789",
      "\xe2\x94\x8c\xe2\x94\x80\xe2\x94\x90 \xe4\xb8\xad\xe6\x96\x87 \xd0\x96 e\xcc\x81 \xf4\x8f\xbf\xbd |",
  };
  // Room for 36 average widths by three lines. The draw calls clip to the surface, so a longer
  // line would be cut off and not written past its edge.
  PixelSurface surface(36 * font->averageWidth(), 3 * font->height(), kGrey);
  for (int row = 0; row < 3; ++row) {
    int x = 0;
    for (const Glyph& g : DecodeText(lines[row])) {
      const int y = row * font->height();
      font->draw(surface, x, y, g.ch, 0, surface.bounds());
      // Marks are drawn over their letter at the same x and do not move it on; only the base
      // character's advance does. A zero entry is an unused place.
      for (char32_t mark : g.marks) {
        if (mark) font->draw(surface, x, y, mark, 0, surface.bounds());
      }
      x += font->advance(g.ch);
    }
  }
  ExpectMatchesGolden(surface, "system-font");
}
