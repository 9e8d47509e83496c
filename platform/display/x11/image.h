// The window's own copy of what it shows, in the visual's pixel format and at the screen's
// scale (each pixel of the surface repeated scale times each way): damaged rectangles are
// converted into it and sent from it, and an exposed part of the window is sent again without
// asking the window system above for a repaint.
#pragma once

#include <memory>
#include <vector>

#include "platform/display/pixels.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include <X11/Xlib.h>

namespace display::x11 {

class ShownImage {
 public:
  // A true-colour visual of the display; the size is the surface's.
  ShownImage(Display* display, Visual* visual, int depth, int scale, int width, int height);
  ShownImage(const ShownImage&) = delete;
  ShownImage& operator=(const ShownImage&) = delete;

  // False when the server's image of this size cannot be made.
  bool valid() const { return image_ != nullptr; }
  // In the surface's pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  // A new size shows black until the next present.
  void resize(int width, int height);
  // Takes the rectangle of the surface into the copy (clipped to both); the part of the copy
  // it changed, in the server's pixels.
  PixelRect update(const PixelSurface& surface, const PixelRect& r);
  // Sends the rectangle of the copy (in the server's pixels) to the drawable at the same place.
  void put(Drawable drawable, GC gc, const PixelRect& r) const;

 private:
  struct Channel {
    int shift = 0, bits = 0;
  };
  struct Destroy {
    void operator()(XImage* image) const;
  };
  unsigned long convert(Pixel p) const;

  Display* display_;
  Visual* visual_;
  int depth_;
  int scale_;
  int width_ = 0, height_ = 0;
  Channel red_, green_, blue_;
  bool direct_ = false;  // 32-bit pixels laid out as 0x00RRGGBB: rows are copied as they are
  std::vector<char> data_;
  std::unique_ptr<XImage, Destroy> image_;
};

}  // namespace display::x11
