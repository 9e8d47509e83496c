// Push buttons, check boxes and radio buttons in pixels.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"

namespace pm::look {
namespace {

Pixel LabelColour(const ButtonLook& look, const Palette& palette) {
  return ColourOf(look.enabled ? palette.text : palette.dimmed);
}

// The label at x with the focus mark around it when focused; the text stops at the window's
// right edge less the margin.
void Label(PixelPainter& p, int x, int y, const std::string& text, Pixel colour, bool focused,
           int margin) {
  const int room = std::max(0, p.width() - margin - x);
  const int used = p.text(x, y, text, colour, room, true);
  if (focused) FocusAroundText(p, x, y, used);
}

// The filled circle of the given diameter with its bounding square's top-left at (x, y).
void Disc(PixelPainter& p, int x, int y, int diameter, Pixel colour) {
  const double r = diameter / 2.0;
  for (int row = 0; row < diameter; ++row) {
    const double dy = row + 0.5 - r;
    const double half = std::sqrt(std::max(0.0, r * r - dy * dy));
    const int x0 = static_cast<int>(std::lround(r - half));
    const int x1 = static_cast<int>(std::lround(r + half));
    p.fill(x + x0, y + row, x1 - x0, 1, colour);
  }
}

// A check mark in the n x n square at (x, y): a short stroke down to a vertex and a long one up
// to the top-right.
void Tick(PixelPainter& p, int x, int y, int n, Pixel ink) {
  const int vertex = n * 2 / 5, last = n - 2;
  for (int c = 1; c <= last; ++c) {
    const int row = c <= vertex ? last - (vertex - c)
                                : last - (c - vertex) * (last - 1) / std::max(1, last - vertex);
    p.fill(x + c, y + row - 2, 1, 3, ink);
  }
}

// The mark of a check box or radio button: a square about the font's height less a few
// pixels, centred on the control's height.
struct Mark {
  int x, y, size;
};

Mark MarkOf(const PixelPainter& p) {
  const int size = std::max(6, std::min(SysMetrics().charHeight - 4, p.height()));
  return Mark{1, (p.height() - size) / 2, size};
}

// The label after the mark, half a character from it.
void MarkLabel(PixelPainter& p, const Mark& mark, const ButtonLook& look, const std::string& text,
               const Palette& palette) {
  const int x = mark.x + mark.size + SysMetrics().charWidth / 2 + 2;
  Label(p, x, CentredLine(0, p.height()), text, LabelColour(look, palette), look.focused, 1);
}

// Takes the corner pixels off the frame of the rectangle, so that it looks rounded.
void RoundCorners(PixelPainter& p, int x, int y, int cx, int cy, Pixel back) {
  const int right = x + cx - 1, bottom = y + cy - 1;
  for (const auto& [cornerX, cornerY] :
       {std::pair{x, y}, std::pair{right, y}, std::pair{x, bottom}, std::pair{right, bottom}})
    p.fill(cornerX, cornerY, 1, 1, back);
}

}  // namespace

// Raised with a light top-left and a dark bottom-right inside a black outline with rounded
// corners; the default button has a second outline around it; pressed, it sinks and its label
// moves down-right.
void Pixels::paintPushButton(HWND hwnd, const ButtonLook& look, const std::string& text,
                             const Palette& palette) const {
  PixelPainter p(hwnd);
  const int w = p.width(), h = p.height();
  const Pixel face = ColourOf(palette.dialog);
  p.fill(0, 0, w, h, face);
  // Every button keeps room for the default button's outline, so that all stand the same size.
  const int ring = SysMetrics().defaultButtonOutline;
  p.frame(ring, ring, w - 2 * ring, h - 2 * ring, Outline());
  if (look.isDefault && ring > 0) {
    p.frame(0, 0, w, h, Outline(), ring);
    RoundCorners(p, 0, 0, w, h, face);
  } else {
    RoundCorners(p, ring, ring, w - 2 * ring, h - 2 * ring, face);
  }
  const int inner = ring + 1;
  const int bevel = h >= SysMetrics().charHeight + 10 ? 2 : 1;
  const int shift = look.pressed ? 1 : 0;
  if (look.pressed) {
    p.fill(inner, inner, w - 2 * inner, 1, BevelShadow());
    p.fill(inner, inner, 1, h - 2 * inner, BevelShadow());
  } else {
    p.bevel(inner, inner, w - 2 * inner, h - 2 * inner, BevelLight(), BevelShadow(), bevel);
  }
  const int margin = inner + bevel + 1;
  const int x = std::max(margin, (w - TextPixels(text, true)) / 2) + shift;
  Label(p, x, CentredLine(0, h) + shift, text, LabelColour(look, palette), look.focused, margin);
}

void Pixels::paintCheckBox(HWND hwnd, const ButtonLook& look, const std::string& text,
                           const Palette& palette) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), ColourOf(palette.dialog));
  const Mark m = MarkOf(p);
  const Pixel ink = look.enabled ? Outline() : ColourOf(palette.dimmed);
  p.frame(m.x, m.y, m.size, m.size, ink);
  const int inner = m.size - 2;
  const Pixel inside = look.pressed || look.check == 2 ? ColourOf(palette.dialog) : BevelLight();
  p.fill(m.x + 1, m.y + 1, inner, inner, inside);
  if (look.check == 1) Tick(p, m.x + 1, m.y + 1, inner, ink);
  if (look.check == 2) p.fill(m.x + 3, m.y + 3, inner - 4, inner - 4, BevelShadow());
  MarkLabel(p, m, look, text, palette);
}

void Pixels::paintRadioButton(HWND hwnd, const ButtonLook& look, const std::string& text,
                              const Palette& palette) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), ColourOf(palette.dialog));
  const Mark m = MarkOf(p);
  const Pixel ink = look.enabled ? Outline() : ColourOf(palette.dimmed);
  Disc(p, m.x, m.y, m.size, ink);
  Disc(p, m.x + 1, m.y + 1, m.size - 2, look.pressed ? ColourOf(palette.dialog) : BevelLight());
  // Half the mark, of the mark's parity so that it stands exactly in the middle.
  const int dot = m.size / 2 + (m.size / 2 % 2 != m.size % 2 ? 1 : 0);
  if (look.check != 0) Disc(p, m.x + (m.size - dot) / 2, m.y + (m.size - dot) / 2, dot, ink);
  MarkLabel(p, m, look, text, palette);
}

// The focus rectangle shows the focus instead.
std::optional<POINTL> Pixels::buttonCaret(bool, int, int, std::string_view) const {
  return std::nullopt;
}

}  // namespace pm::look
