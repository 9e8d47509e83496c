#include "platform/pm/look/pixels/pixels.h"

#include "platform/pm/pixelpaint.h"

namespace pm::look {

int PixelsLook::TextWidth(std::string_view text, bool mnemonic) const {
  return TextPixels(text, mnemonic);
}

}  // namespace pm::look
