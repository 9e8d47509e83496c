#include "platform/pm/controls/entryfield_paint.h"

#include <algorithm>

#include "platform/pm/controls/pixellook.h"

namespace pm::controls {
namespace {

// The sunken border of a field with a margin: two lines where the field has room for them and
// its text line, one where it has not.
int BorderOf(int cy) { return cy >= SysMetrics().charHeight + 4 ? 2 : 1; }

}  // namespace

FieldLine FieldLineOf(int cx, int cy, bool margin) {
  const int inset = margin ? BorderOf(cy) + 2 : 1;
  return FieldLine{inset, std::max(inset, cx - inset), CentredLine(0, cy)};
}

// The border goes first: where the field is no higher than the text line, the letters'
// topmost and lowest pixels stand on it rather than being cut off.
void PaintEntryFieldPixels(HWND hwnd, const FieldLook& look, const Palette& palette) {
  PixelPainter p(hwnd);
  const SystemMetrics& m = SysMetrics();
  p.fill(0, 0, p.width(), p.height(), ColourOf(look.enabled ? palette.field : palette.dialog));
  const int border = look.margin ? BorderOf(p.height()) : 0;
  if (look.margin) SunkenBorder(p, palette, border);
  const FieldLine line = FieldLineOf(p.width(), p.height(), look.margin);
  const int selectionTop = std::max(line.top, border);
  const int selectionBottom = std::min(line.top + m.charHeight, p.height() - border);
  const Pixel fore = ColourOf(look.enabled ? palette.fieldText : palette.dimmed);
  int x = line.x0;
  for (int part = 0; part < 3; ++part) {
    const std::string_view piece =
        look.text.substr(look.cuts[part], look.cuts[part + 1] - look.cuts[part]);
    const int room = std::max(0, line.x1 - x);
    const bool selected = part == 1;
    if (selected) {
      const int width = std::min(room, TextPixels(piece));
      p.fill(x, selectionTop, width, selectionBottom - selectionTop, ColourOf(palette.focusBack));
    }
    x += p.text(x, line.top, piece, selected ? ColourOf(palette.focusText) : fore, room);
  }
}

}  // namespace pm::controls
