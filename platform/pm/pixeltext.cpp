/*
 * Measures text as the sum of its glyphs' advances, decoded as PixelPainter::text decodes them, so
 * measured and drawn positions agree.
 */
#include "platform/pm/pixeltext.h"

#include "platform/display/font.h"
#include "platform/pm/paint.h"

namespace pm {
int WidestCharacterPixels() {
  const display::BitmapFont* font = display::SystemFont();
  return font ? font->widestAdvance() : 1;
}

int GlyphPixels(const display::Glyph& glyph) {
  const display::BitmapFont* font = display::SystemFont();
  return font ? font->advance(glyph.ch) : 0;
}

int TextPixels(std::string_view bytes, bool mnemonic) {
  int mnemonicAt;
  int pixels = 0;
  for (const display::Glyph& g : GlyphsOf(bytes, mnemonic, mnemonicAt)) pixels += GlyphPixels(g);
  return pixels;
}

int PixelsTo(std::string_view bytes, size_t offset) {
  // An offset beyond the end counts as the end.
  return TextPixels(bytes.substr(0, std::min(offset, bytes.size())));
}

size_t OffsetAtPixel(std::string_view bytes, int x) {
  size_t at = 0;
  int left = 0;
  while (at < bytes.size()) {
    const size_t end = display::CharacterEnd(bytes, at);
    const int width = TextPixels(bytes.substr(at, end - at));
    // Stops when x is left of the character's middle: for one from 10 to 18, x = 13 gives 6 < 8
    // and stops before it, x = 14 passes it.
    if (2 * (x - left) < width) break;
    at = end;
    left += width;
  }
  return at;
}

size_t OffsetFitting(std::string_view bytes, int width) {
  return display::CharactersFitting(bytes, width, [](std::string_view c) { return TextPixels(c); });
}

}  // namespace pm
