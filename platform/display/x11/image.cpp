/*
 * Keeps a converted, scaled copy of a surface in client memory and draws the window from it.
 * Pixels flow from the surface through update() into data_, and from there through put() to the
 * server. The rectangle update() returns is already in the units put() takes. image_ only
 * describes the layout of data_, so resize() replaces both together and the old contents are lost.
 */
#include "platform/display/x11/image.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace display::x11 {
namespace {

// An empty mask would count as the full width of the type, and shifting by that much is undefined.
int Shift(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }
int Bits(unsigned long mask) { return std::popcount(mask); }

}  // namespace

void ShownImage::Destroy::operator()(XImage* image) const {
  // XDestroyImage frees the data pointer along with the image, so it must be cleared first.
  image->data = nullptr;  // the vector owns the pixels
  XDestroyImage(image);
}

ShownImage::ShownImage(Display* display, Visual* visual, int depth, int scale, int width, int height)
    : display_(display), visual_(visual), depth_(depth), scale_(scale) {
  red_ = {Shift(visual->red_mask), Bits(visual->red_mask)};
  green_ = {Shift(visual->green_mask), Bits(visual->green_mask)};
  blue_ = {Shift(visual->blue_mask), Bits(visual->blue_mask)};
  resize(width, height);
}

void ShownImage::resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The image is made without pixels because Xlib works out bytes_per_line here, and the buffer's
  // size depends on it.
  image_.reset(XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                            static_cast<unsigned>(width_ * scale_), static_cast<unsigned>(height_ * scale_),
                            32, 0));
  data_.clear();
  if (!image_) return;
  // The pixels are written in the host's byte order; Xlib swaps them for a server that differs.
  image_->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  data_.assign(static_cast<size_t>(image_->bytes_per_line) * height_ * scale_, 0);
  image_->data = data_.data();
  // No check of the server's byte order is needed, as the image is declared to be in the host's.
  direct_ = image_->bits_per_pixel == 32 && visual_->red_mask == 0xff0000 &&
            visual_->green_mask == 0xff00 && visual_->blue_mask == 0xff;
}

unsigned long ShownImage::convert(Pixel p) const {
  auto channel = [](unsigned value, const Channel& c) {
    // For a 5-bit red at shift 11, 255 >> 3 = 31 lands as 0xF800; a 10-bit channel shifts up
    // instead, 200 becoming 800. A channel of 0 bits gives 0.
    const unsigned long scaled = c.bits >= 8 ? value << (c.bits - 8) : value >> (8 - c.bits);
    return scaled << c.shift;
  };
  return channel((p >> 16) & 0xff, red_) | channel((p >> 8) & 0xff, green_) | channel(p & 0xff, blue_);
}

PixelRect ShownImage::update(const PixelSurface& surface, const PixelRect& rect) {
  // Clipping to both matters when the surface and the copy differ in size, as either could
  // otherwise be overrun.
  const PixelRect r = rect.intersect(surface.bounds()).intersect({0, 0, width_, height_});
  if (!image_ || r.empty()) return {};
  const size_t stride = static_cast<size_t>(image_->bytes_per_line);
  for (int y = r.y; y < r.y + r.cy; ++y) {
    const Pixel* from = surface.row(y) + r.x;
    const int top = y * scale_;
    if (direct_ && scale_ == 1) {
      std::memcpy(data_.data() + top * stride + r.x * 4, from, static_cast<size_t>(r.cx) * sizeof(Pixel));
      continue;
    }
    if (direct_) {
      auto* to = reinterpret_cast<Pixel*>(data_.data() + top * stride) + r.x * scale_;
      for (int x = 0; x < r.cx; ++x) to = std::fill_n(to, scale_, from[x]);
    } else {
      for (int x = 0; x < r.cx; ++x) {
        const unsigned long p = convert(from[x]);
        for (int i = 0; i < scale_; ++i) XPutPixel(image_.get(), (r.x + x) * scale_ + i, top, p);
      }
    }
    // The first line of the repeated row stands; the others are copies of it.
    const char* first = data_.data() + top * stride;
    // At scale 2 with 32-bit pixels, x = 3 and a width of 4 give an offset of 24 bytes and a
    // length of 32.
    const size_t offset = static_cast<size_t>(r.x) * scale_ * image_->bits_per_pixel / 8;
    const size_t bytes = static_cast<size_t>(r.cx) * scale_ * image_->bits_per_pixel / 8;
    for (int i = 1; i < scale_; ++i) {
      std::memcpy(data_.data() + (top + i) * stride + offset, first + offset, bytes);
    }
  }
  return {r.x * scale_, r.y * scale_, r.cx * scale_, r.cy * scale_};
}

void ShownImage::put(Drawable drawable, GC gc, const PixelRect& rect) const {
  // The rectangle is in scaled pixels, so it is clipped against the scaled size.
  const PixelRect r = rect.intersect({0, 0, width_ * scale_, height_ * scale_});
  if (!image_ || r.empty()) return;
  XPutImage(display_, drawable, gc, image_.get(), r.x, r.y, r.x, r.y, static_cast<unsigned>(r.cx),
            static_cast<unsigned>(r.cy));
}

}  // namespace display::x11
