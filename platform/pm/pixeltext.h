// Text measured in the system font's pixels: what painters, caret placement, clipping and mouse
// hits of the pixel rendition share, so that each puts a character where the others expect it.
// Offsets are bytes of the text at character boundaries (a character with its combining marks).
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/display/text.h"

namespace pm {

// The widest advance of any character: a width that every character fits in.
int WidestCharacterPixels();
// How far the glyph moves the pen; its marks stand over it and add nothing.
int GlyphPixels(const display::Glyph& glyph);
// Pixels the text takes ('~' left out when asked).
int TextPixels(std::string_view bytes, bool mnemonic = false);
// The x at which the character at offset starts, from the start of the text.
int PixelsTo(std::string_view bytes, size_t offset);
// The character boundary nearest x: a hit on the left half of a character is before it, on the
// right half after it; 0 left of the text, its end right of it.
size_t OffsetAtPixel(std::string_view bytes, int x);
// The end of the longest start of the text that fits in width pixels.
size_t OffsetFitting(std::string_view bytes, int width);

}  // namespace pm
