/*
 * Draws fills, lines and text in pixels on the surface of a window's top-level window. The
 * constructor cuts the window's clip into separate rectangles, visible_, and all drawing ends in
 * fillSurface or glyph, which paint only inside those and record the same parts as damage for
 * PresentPixels to show. The other shapes are built from fill, and text from glyph. As the clip is
 * taken once, a painter serves only while the windows stay where they are.
 */
#include "platform/pm/pixelpaint.h"

#include <algorithm>

#include "platform/display/font.h"
#include "platform/display/text.h"
#include "platform/pm/colors.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixeltext.h"
#include "platform/pm/surfaces.h"

namespace pm {
namespace {

// The parts of a that b does not cover.
void Subtract(const display::PixelRect& a, const display::PixelRect& b,
              std::vector<display::PixelRect>& out) {
  // What remains is at most four pieces that do not overlap: full-width bands above and below the
  // common part, and the strips left and right of it. Taking a 4 by 5 hole at (2, 3) out of a 10
  // by 10 square leaves 10 by 3 above, 10 by 2 below, 2 by 5 left and 4 by 5 right.
  const display::PixelRect i = a.intersect(b);
  if (i.empty()) {
    out.push_back(a);
    return;
  }
  const auto add = [&out](display::PixelRect r) {
    // A hole that touches an edge leaves no piece on that side.
    if (!r.empty()) out.push_back(r);
  };
  add({a.x, a.y, a.cx, i.y - a.y});
  add({a.x, i.y + i.cy, a.cx, a.y + a.cy - (i.y + i.cy)});
  add({a.x, i.y, i.x - a.x, i.cy});
  add({i.x + i.cx, i.y, a.x + a.cx - (i.x + i.cx), i.cy});
}

// The line-drawing characters as the arms that leave the cell's centre; the double and rounded
// forms are drawn as the plain ones.
enum : int { kArmLeft = 1, kArmRight = 2, kArmUp = 4, kArmDown = 8, kRising = 16, kFalling = 32 };

// 0 means that the character is no line drawing, and glyph then tries the shades.
int LineArms(char32_t ch) {
  switch (ch) {
    case U'─': case U'═': return kArmLeft | kArmRight;
    case U'│': case U'║': return kArmUp | kArmDown;
    case U'┌': case U'╔': case U'╭': return kArmRight | kArmDown;
    case U'┐': case U'╗': case U'╮': return kArmLeft | kArmDown;
    case U'└': case U'╚': case U'╰': return kArmRight | kArmUp;
    case U'┘': case U'╝': case U'╯': return kArmLeft | kArmUp;
    case U'├': case U'╠': return kArmUp | kArmDown | kArmRight;
    case U'┤': case U'╣': return kArmUp | kArmDown | kArmLeft;
    case U'┬': case U'╦': return kArmLeft | kArmRight | kArmDown;
    case U'┴': case U'╩': return kArmLeft | kArmRight | kArmUp;
    case U'┼': case U'╬': return kArmLeft | kArmRight | kArmUp | kArmDown;
    case U'╱': return kRising;
    case U'╲': return kFalling;
    case U'╳': return kRising | kFalling;
    default: return 0;
  }
}

void DrawArms(PixelPainter& p, int x, int y, int cw, int ch, int arms, Pixel colour) {
  // Each arm includes the centre pixel and runs to the cell's edge, so arms join in the middle and
  // meet those of the next cell. In a cell 8 wide the centre is column 4: the left arm covers 0 to
  // 4, the right one 4 to 7.
  const int mx = x + cw / 2, my = y + ch / 2;
  if (arms & kArmLeft) p.fill(x, my, mx - x + 1, 1, colour);
  if (arms & kArmRight) p.fill(mx, my, x + cw - mx, 1, colour);
  if (arms & kArmUp) p.fill(mx, y, 1, my - y + 1, colour);
  if (arms & kArmDown) p.fill(mx, my, 1, y + ch - my, colour);
  for (int i = 0; i < ch; ++i) {
    // One pixel a row, spread over the cell's width: in a cell of 8 by 16 the diagonal steps
    // sideways every second row.
    const int dx = i * cw / ch;
    if (arms & kFalling) p.fill(x + dx, y + i, 1, 1, colour);
    if (arms & kRising) p.fill(x + cw - 1 - dx, y + i, 1, 1, colour);
  }
}

// The shades: of every four pixels in a two by two square, the number inked.
int ShadeOf(char32_t ch) {
  switch (ch) {
    case U'░': return 1;
    case U'▒': return 2;
    case U'▓': return 3;
    case U'█': return 4;
    default: return 0;
  }
}

void DrawShade(PixelPainter& p, int x, int y, int cw, int ch, int inked, Pixel colour) {
  // Inked, in order, as the shade darkens: one corner, its opposite, then the other two.
  static constexpr int kOrder[2][2] = {{0, 2}, {3, 1}};
  for (int dy = 0; dy < ch; ++dy) {
    for (int dx = 0; dx < cw; ++dx) {
      // With 2 inked, the places numbered 0 and 1 are filled, which are diagonal to each other,
      // and so give a chequerboard.
      if (kOrder[dy & 1][dx & 1] < inked) p.fill(x + dx, y + dy, 1, 1, colour);
    }
  }
}

}  // namespace

Pixel PaletteColour(int index) {
  static constexpr Pixel kPalette[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  // Only the low four bits count, so any index stays inside the table: 17 gives the colour of 1.
  return kPalette[index & 15];
}

Pixel ColourOf(LONG colorIndex) { return PaletteColour(DisplayColor(colorIndex)); }

// Each early return leaves visible_ empty. Drawing reaches surface_ only from loops over visible_,
// so a painter without a surface draws nothing and never follows the null pointer.
PixelPainter::PixelPainter(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  const Window* root = Find(SurfaceRootOf(*w));
  const Clip clip = VisibleClip(*w);
  if (!root || clip.bounds.empty()) return;
  surface_ = SurfaceOf(root->hwnd);
  if (!surface_) return;
  origin_ = OnSurface(*root, ScreenRect(*w));
  // Limited to the surface as well, so that later drawing cannot write outside its pixels.
  visible_.push_back(OnSurface(*root, clip.bounds).intersect(surface_->pixels.bounds()));
  for (const Rect& e : clip.excluded) {
    std::vector<display::PixelRect> next;
    // Each excluded rectangle is taken from every piece left by the ones before it, so the pieces
    // stay free of overlap.
    for (const display::PixelRect& v : visible_) Subtract(v, OnSurface(*root, e), next);
    visible_ = std::move(next);
  }
}

PixelPainter::PixelPainter(Surface& surface)
    : surface_(&surface), origin_(surface.pixels.bounds()), visible_{surface.pixels.bounds()} {}

void PixelPainter::fillSurface(const display::PixelRect& r, Pixel colour) {
  for (const display::PixelRect& v : visible_) {
    const display::PixelRect part = r.intersect(v);
    if (part.empty()) continue;
    surface_->pixels.fill(part, colour);
    AddSurfaceDamage(*surface_, part);
  }
}

void PixelPainter::fill(int x, int y, int cx, int cy, Pixel colour) {
  // Clipped to the window in its own coordinates first, then shifted to its place on the surface.
  const display::PixelRect inWindow = display::PixelRect{x, y, cx, cy}.intersect({0, 0, origin_.cx, origin_.cy});
  fillSurface({origin_.x + inWindow.x, origin_.y + inWindow.y, inWindow.cx, inWindow.cy}, colour);
}

void PixelPainter::frame(int x, int y, int cx, int cy, Pixel colour, int thickness) {
  bevel(x, y, cx, cy, colour, colour, thickness);
}

void PixelPainter::bevel(int x, int y, int cx, int cy, Pixel light, Pixel dark, int thickness) {
  // Each turn draws a ring one pixel further in, and stops early once a ring would have no width
  // or height left.
  for (int i = 0; i < thickness && 2 * i < cx && 2 * i < cy; ++i) {
    const int x0 = x + i, y0 = y + i, w = cx - 2 * i, h = cy - 2 * i;
    fill(x0, y0, w, 1, light);
    fill(x0, y0, 1, h, light);
    // Drawn after the light left edge, so the bottom-left corner ends dark; the right edge starts
    // one pixel down, which leaves the top-right corner light.
    fill(x0, y0 + h - 1, w, 1, dark);
    fill(x0 + w - 1, y0 + 1, 1, h - 1, dark);
  }
}

void PixelPainter::focusRect(int x, int y, int cx, int cy, Pixel colour) {
  // Dots stand at even distances from the left and top edges: a width of 7 gets 0, 2, 4 and 6.
  for (int i = 0; i < cx; i += 2) {
    fill(x + i, y, 1, 1, colour);
    fill(x + i, y + cy - 1, 1, 1, colour);
  }
  for (int i = 0; i < cy; i += 2) {
    fill(x, y + i, 1, 1, colour);
    fill(x + cx - 1, y + i, 1, 1, colour);
  }
}

int PixelPainter::text(int x, int y, std::string_view bytes, Pixel colour, int maxWidth,
                       bool mnemonic) {
  const display::BitmapFont* font = display::SystemFont();
  if (!font) return 0;
  int mnemonicAt;
  const std::vector<display::Glyph> glyphs = GlyphsOf(bytes, mnemonic, mnemonicAt);
  int used = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int w = GlyphPixels(glyphs[i]);
    // Stops before the first character that does not fit whole; unlike Painter::text it blanks
    // nothing in the space left over.
    if (used + w > maxWidth) break;
    glyph(x + used, y, glyphs[i].ch, colour);
    // Marks stand over the middle of their character.
    const int markX = x + used + (w - font->averageWidth()) / 2;
    for (char32_t mark : glyphs[i].marks) {
      // The first zero ends the list of marks.
      if (mark == 0) break;
      glyph(markX, y, mark, colour);
    }
    if (static_cast<int>(i) == mnemonicAt) fill(x + used, y + font->ascent() + 1, w, 1, colour);
    used += w;
  }
  return used;
}

void PixelPainter::glyph(int x, int y, char32_t ch, Pixel colour) {
  const display::BitmapFont* font = display::SystemFont();
  if (!font) return;
  // A glyph of the font itself goes first; drawn lines and shades only stand in for characters it
  // lacks.
  if (!font->has(ch)) {
    const int cw = font->advance(ch), chh = font->height();
    if (const int arms = LineArms(ch)) {
      DrawArms(*this, x, y, cw, chh, arms, colour);
      return;
    }
    if (const int inked = ShadeOf(ch)) {
      DrawShade(*this, x, y, cw, chh, inked, colour);
      return;
    }
  }
  // Ink need not match the advance, so clipping and damage go by the extent of the ink.
  const display::PixelRect extent = font->extent(ch);
  const display::PixelRect ink =
      display::PixelRect{x + extent.x, y + extent.y, extent.cx, extent.cy}.intersect({0, 0, origin_.cx, origin_.cy});
  const display::PixelRect onSurface{origin_.x + ink.x, origin_.y + ink.y, ink.cx, ink.cy};
  for (const display::PixelRect& v : visible_) {
    const display::PixelRect part = onSurface.intersect(v);
    if (part.empty()) continue;
    // The glyph is placed at its full position for each visible part and only clipped to it, so
    // the pieces of a partly covered character line up.
    font->draw(surface_->pixels, origin_.x + x, origin_.y + y, ch, colour, part);
    AddSurfaceDamage(*surface_, part);
  }
}

}  // namespace pm
