#include "platform/pm/look/pixels/pixels.h"

#include "platform/pm/pixelpaint.h"

namespace pm::look {

const Look& PixelsLook() {
  static const Pixels look;
  return look;
}

// The system font's measure, for the layouts that the window system makes itself.
int Pixels::textWidth(std::string_view text, bool mnemonic) const { return TextPixels(text, mnemonic); }
size_t Pixels::textFitting(std::string_view text, int width) const { return OffsetFitting(text, width); }
size_t Pixels::textOffsetAt(std::string_view text, int x) const { return OffsetAtPixel(text, x); }

}  // namespace pm::look
