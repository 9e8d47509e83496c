// What the desktop backend makes of the screen's resolution, and the icon it gives the desktop.
#include <gtest/gtest.h>

#include "platform/display/x11/icon.h"
#include "platform/display/x11/screen.h"

using namespace display;
using namespace display::x11;

// 143.9 / 96 is just under 1.5 and gives 1, 144 / 96 is 1.5 and gives 2; 240 / 96 is 2.5 and gives
// 3. The result stays within 1 and 4, so 20 dpi does not give 0 nor 1000 dpi 10.
TEST(X11Scale, IsTheNearestWholeNumberToTheDpiOverNinetySixHalvesUp) {
  const struct {
    double dpi;
    int scale;
  } cases[] = {{96, 1}, {72, 1}, {20, 1}, {143.9, 1}, {144, 2}, {192, 2}, {239, 2}, {240, 3},
               {288, 3}, {384, 4}, {1000, 4}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
}

// The name must start its line, so "MyXft.dpi" does not count. A value that is no number, or is
// zero, is the same as none at all.
TEST(X11Scale, XftDpiIsReadFromItsOwnLineOfTheResources) {
  const struct {
    const char* resources;
    std::optional<double> dpi;
  } cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size: 48\nXft.dpi: 144\nXft.hinting: 1\n", 144},
      {"Xft.dpi:96", 96},
      {"Xft.antialias: 1\n", std::nullopt},
      {"Xft.dpi: none\n", std::nullopt},
      {"Xft.dpi: 0\n", std::nullopt},
      {"MyXft.dpi: 200\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(XftDpi(c.resources), c.dpi) << c.resources;
}

// Each size: its width and height, then its pixels opaque where the icon is and clear around a
// picture that is not square.
TEST(X11Icon, EachSizeRepeatsOrDropsPixelsAndCentresAWideIcon) {
  constexpr Pixel kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255);
  PixelSurface icon(4, 2, kRed);
  icon.set(3, 1, kBlue);
  const std::vector<unsigned long> data = NetWmIcon(icon);
  // Each size has two words for width and height before its pixels: 6 + 256 + 1024 + 2304 = 3590.
  ASSERT_EQ(data.size(), 3u * 2 + 16 * 16 + 32 * 32 + 48 * 48);
  size_t at = 0;
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    EXPECT_EQ(data[at], static_cast<unsigned long>(size));
    EXPECT_EQ(data[at + 1], static_cast<unsigned long>(size));
    const unsigned long* pixels = &data[at + 2];
    const auto pixel = [&](int x, int y) { return pixels[y * size + x]; };
    EXPECT_EQ(pixel(0, 0), 0u) << "above the picture";
    // At size 16 the 4 by 2 picture becomes 16 by 8, with rows 4 to 11 filled and four clear rows
    // above and below.
    EXPECT_EQ(pixel(0, size / 4), 0xFF000000u | kRed);
    EXPECT_EQ(pixel(size - 1, size * 3 / 4 - 1), 0xFF000000u | kBlue);
    EXPECT_EQ(pixel(size - 1, size * 3 / 4), 0u) << "below the picture";
    at += 2 + static_cast<size_t>(size) * size;
  }
  // An empty picture gives no data, not three clear icons.
  EXPECT_TRUE(NetWmIcon(PixelSurface()).empty());
}
