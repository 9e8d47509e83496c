#include "platform/pm/controls/cellpicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/display/text.h"
#include "platform/pm/controls/pixellook.h"

namespace pm::controls {
namespace {

constexpr int kPen = 2;  // the width of a drawn line

enum Arm : unsigned { kLeft = 1, kRight = 2, kUp = 4, kDown = 8 };

// The arms of a straight box-drawing character (light or heavy alike), 0 for any other.
unsigned ArmsOf(char32_t ch) {
  switch (ch) {
    case U'─': case U'━': return kLeft | kRight;
    case U'│': case U'┃': return kUp | kDown;
    case U'┌': case U'┏': return kRight | kDown;
    case U'┐': case U'┓': return kLeft | kDown;
    case U'└': case U'┗': return kRight | kUp;
    case U'┘': case U'┛': return kLeft | kUp;
    case U'├': case U'┣': return kUp | kDown | kRight;
    case U'┤': case U'┫': return kUp | kDown | kLeft;
    case U'┬': case U'┳': return kLeft | kRight | kDown;
    case U'┴': case U'┻': return kLeft | kRight | kUp;
    case U'┼': case U'╋': return kLeft | kRight | kUp | kDown;
    default: return 0;
  }
}

struct Cell {
  int x, y, w, h;
  int midX() const { return x + (w - kPen) / 2; }
  int midY() const { return y + (h - kPen) / 2; }
};

void Arms(PixelPainter& p, const Cell& c, unsigned arms, Pixel ink) {
  if (arms & kLeft) p.fill(c.x, c.midY(), c.midX() + kPen - c.x, kPen, ink);
  if (arms & kRight) p.fill(c.midX(), c.midY(), c.x + c.w - c.midX(), kPen, ink);
  if (arms & kUp) p.fill(c.midX(), c.y, kPen, c.midY() + kPen - c.y, ink);
  if (arms & kDown) p.fill(c.midX(), c.midY(), kPen, c.y + c.h - c.midY(), ink);
}

// A line of pen dots from (x0, y0) to (x1, y1).
void Line(PixelPainter& p, double x0, double y0, double x1, double y1, Pixel ink) {
  const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    p.fill(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
           static_cast<int>(std::lround(y0 + (y1 - y0) * t)), kPen, kPen, ink);
  }
}

// A rounded corner: a quarter of an ellipse from the middle of one side of the cell to the
// middle of the next, around the corner (sx, sy): 0 for left or top, 1 for right or bottom.
void Arc(PixelPainter& p, const Cell& c, int sx, int sy, Pixel ink) {
  const double cx = sx ? c.x + c.w - kPen : c.x;
  const double cy = sy ? c.y + c.h - kPen : c.y;
  const double rx = std::abs(cx - c.midX()), ry = std::abs(cy - c.midY());
  const int steps = 4 * (c.w + c.h);
  for (int i = 0; i <= steps; ++i) {
    const double t = std::numbers::pi / 2 * i / steps;
    const double x = cx + (sx ? -1 : 1) * rx * std::cos(t);
    const double y = cy + (sy ? -1 : 1) * ry * std::sin(t);
    p.fill(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), kPen, kPen, ink);
  }
}

// Draws a character the font has no glyph for as lines; false when it is none of those.
bool DrawLineArt(PixelPainter& p, const Cell& c, char32_t ch, Pixel ink) {
  if (const unsigned arms = ArmsOf(ch)) {
    Arms(p, c, arms, ink);
    return true;
  }
  const double right = c.x + c.w - kPen, bottom = c.y + c.h - kPen;
  switch (ch) {
    case U'╭': Arc(p, c, 1, 1, ink); return true;
    case U'╮': Arc(p, c, 0, 1, ink); return true;
    case U'╯': Arc(p, c, 0, 0, ink); return true;
    case U'╰': Arc(p, c, 1, 0, ink); return true;
    case U'╲': Line(p, c.x, c.y, right, bottom, ink); return true;
    case U'╱': Line(p, right, c.y, c.x, bottom, ink); return true;
    case U'╳':
      Line(p, c.x, c.y, right, bottom, ink);
      Line(p, right, c.y, c.x, bottom, ink);
      return true;
    default: return false;
  }
}

}  // namespace

void DrawCellPicture(PixelPainter& p, const ICONTEMPLATE& picture) {
  const int cw = SysMetrics().charWidth, ch = SysMetrics().charHeight;
  p.fill(0, 0, picture.cx * cw, picture.cy * ch, ColourOf(picture.clrBackground));
  if (picture.apszRows == nullptr) return;
  const Pixel ink = ColourOf(picture.clrForeground);
  for (int r = 0; r < picture.cy; ++r) {
    if (picture.apszRows[r] == nullptr) continue;
    int column = 0;
    for (const display::Glyph& g : display::DecodeText(picture.apszRows[r])) {
      if (column + g.width > picture.cx) break;
      const Cell cell{column * cw, r * ch, g.width * cw, ch};
      if (!DrawLineArt(p, cell, g.ch, ink)) {
        std::string letter;
        display::AppendUtf8(letter, g.ch);
        p.text(cell.x, cell.y, letter, ink, cell.w);
      }
      column += g.width;
    }
  }
}

}  // namespace pm::controls
