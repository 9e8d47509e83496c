// Static texts, group boxes and icons in pixels.
#include <algorithm>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/look/spans.h"

namespace pm::look {
namespace {

// Flags of the style that place the text.
constexpr ULONG kHorizontal = DT_CENTER | DT_RIGHT;

int AlignedLeft(ULONG style, int room, int width) {
  switch (style & kHorizontal) {
    case DT_CENTER: return std::max(0, (room - width) / 2);
    case DT_RIGHT: return std::max(0, room - width);
    default: return 0;
  }
}

// The text and the title grey while disabled.
LONG TextColour(LONG fore, bool enabled, const Palette& palette) {
  return enabled ? fore : palette.dimmed;
}

}  // namespace

void Pixels::paintStaticText(HWND hwnd, const StaticLook& look, const Palette& palette) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), ColourOf(palette.dialog));
  const ULONG style = look.style;
  const bool mnemonic = (style & DT_MNEMONIC) != 0;
  const int x = AlignedLeft(style, p.width(), TextPixels(look.text, mnemonic));
  const int y = (style & DT_VCENTER) != 0 ? CentredLine(0, p.height()) : 0;
  p.text(x, y, look.text, ColourOf(TextColour(look.fore, look.enabled, palette)), p.width() - x,
         mnemonic);
}

void Pixels::paintGroupBox(HWND hwnd, const GroupLook& look, const Palette& palette) const {
  PixelPainter p(hwnd);
  const std::string_view title = look.title;
  const int w = p.width(), h = p.height();
  const Pixel back = ColourOf(palette.dialog);
  EachSpanAround(RECTL{0, 0, w, h}, look.items,
                 [&](LONG x0, LONG x1, LONG y) { p.fill(x0, h - 1 - y, x1 - x0, 1, back); });
  // The frame runs through the middle of the title line, etched: a dark line with a light one
  // below and right of it.
  const SystemMetrics& m = SysMetrics();
  const int line = title.empty() ? 0 : m.charHeight / 2;
  p.frame(1, line + 1, w - 1, h - line - 1, BevelLight());
  p.frame(0, line, w - 1, h - line - 1, BevelShadow());
  if (title.empty()) return;
  const int x = m.charWidth;
  const int room = std::max(0, w - 2 * x);
  const int width = std::min(TextPixels(title), room);
  p.fill(x - 2, 0, width + 4, m.charHeight, back);
  p.text(x, 0, title, ColourOf(TextColour(look.fore, look.enabled, palette)), room);
}

// An icon is a picture of character cells: each cell is drawn as a character of the system
// font.
void Pixels::paintStaticIcon(HWND hwnd, const ICONTEMPLATE* icon, const Palette& palette) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), ColourOf(palette.dialog));
  if (icon == nullptr) return;
  const SystemMetrics& m = SysMetrics();
  const int width = icon->cx * m.charWidth;
  p.fill(0, 0, width, icon->cy * m.charHeight, ColourOf(icon->clrBackground));
  for (int row = 0; row < icon->cy && icon->apszRows != nullptr; ++row) {
    if (icon->apszRows[row] != nullptr)
      p.text(0, row * m.charHeight, icon->apszRows[row], ColourOf(icon->clrForeground), width);
  }
}

}  // namespace pm::look
