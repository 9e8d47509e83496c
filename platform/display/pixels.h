// The screen of the pixel rendition: a surface of RGB pixels, row 0 at the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace display {

using Pixel = uint32_t;  // 0x00RRGGBB

constexpr Pixel Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return (Pixel{r} << 16) | (Pixel{g} << 8) | Pixel{b};
}

// From the top-left corner, half-open.
struct PixelRect {
  int x = 0, y = 0, cx = 0, cy = 0;
  bool empty() const { return cx <= 0 || cy <= 0; }
  PixelRect intersect(const PixelRect& o) const;
  // The smallest rectangle that holds both (an empty one adds nothing).
  PixelRect unite(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

class PixelSurface {
 public:
  explicit PixelSurface(int width = 0, int height = 0, Pixel fill = 0);
  void resize(int width, int height, Pixel fill = 0);
  int width() const { return width_; }
  int height() const { return height_; }
  PixelRect bounds() const { return {0, 0, width_, height_}; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Pixel at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void set(int x, int y, Pixel p) { pixels_[static_cast<size_t>(y) * width_ + x] = p; }
  // Fills the part of the rectangle that lies on the surface.
  void fill(const PixelRect& r, Pixel p);
  const Pixel* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel* row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  bool operator==(const PixelSurface&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace display
