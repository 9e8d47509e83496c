// Drawing into a window's pixels in the pixel rendition, on the surface of its top-level window,
// clipped like Painter to the part of the window that shows within it. Coordinates are pixels
// from the window's top-left corner, y down.
#pragma once

#include <climits>
#include <string_view>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/pixels.h"
#include "platform/pm/pixeltext.h"
#include "platform/pm/windows.h"

namespace pm {

using display::Pixel;

// The colour of one of the 16 colour indices (0 black ... 7 light grey, 8 to 15 the bright
// forms) in the pixel look.
Pixel PaletteColour(int index);

// The pixel colour of a colour index (CLR_ or one a system colour maps to).
Pixel ColourOf(LONG colorIndex);

class PixelPainter {
 public:
  explicit PixelPainter(HWND hwnd);
  // On the whole of a surface of no window.
  explicit PixelPainter(Surface& surface);
  int width() const { return origin_.cx; }
  int height() const { return origin_.cy; }
  void fill(int x, int y, int cx, int cy, Pixel colour);
  // A frame of the given thickness inside the rectangle.
  void frame(int x, int y, int cx, int cy, Pixel colour, int thickness = 1);
  // A raised bevel inside the rectangle: light top and left, dark bottom and right (swap the
  // colours for a sunken one).
  void bevel(int x, int y, int cx, int cy, Pixel light, Pixel dark, int thickness = 1);
  // A dotted rectangle, the keyboard focus mark.
  void focusRect(int x, int y, int cx, int cy, Pixel colour);
  // The text in the system font with the top of its line at y, at most maxWidth pixels wide,
  // on no background; '~' marks a mnemonic, underlined, when asked. Returns the pixels used.
  int text(int x, int y, std::string_view bytes, Pixel colour, int maxWidth = INT_MAX,
           bool mnemonic = false);
  // One character in the system font with the top-left of its advance at (x, y); line-drawing
  // and shade characters the font lacks are drawn as lines and dots.
  void glyph(int x, int y, char32_t ch, Pixel colour);

 private:
  void fillSurface(const display::PixelRect& r, Pixel colour);

  Surface* surface_ = nullptr;              // its top-level window's
  display::PixelRect origin_;               // the window on the surface
  std::vector<display::PixelRect> visible_;  // the parts of it that show, on the surface
};

// Tells the backend which top-level windows show and where, then shows the damaged parts of
// their surfaces with the focused window's caret, and forgets the damage.
void PresentPixels(display::Backend& backend);

}  // namespace pm
