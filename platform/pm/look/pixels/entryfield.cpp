// Entry fields in pixels: a sunken border where the field has a margin, the text line centred
// in it, and the selection in the focus colours.
#include <algorithm>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/paint.h"

namespace pm::look {
namespace {

// The sunken border of a field with a margin: two lines where the field has room for them and
// its text line, one where it has not.
int BorderOf(int cy) { return cy >= SysMetrics().charHeight + 4 ? 2 : 1; }

}  // namespace

FieldLine Pixels::fieldLine(int cx, int cy, bool margin) const {
  const SystemMetrics& m = SysMetrics();
  const int inset = margin ? BorderOf(cy) + 2 : 1;
  const int top = CentredLine(0, cy);
  return FieldLine{inset, std::max(inset, cx - inset), cy - top - m.charHeight, m.caretWidth};
}

// The border goes first: where the field is no higher than the text line, the letters'
// topmost and lowest pixels stand on it rather than being cut off.
void Pixels::paintEntryField(HWND hwnd, const FieldLook& look, const Palette& palette) const {
  PixelPainter p(hwnd);
  const SystemMetrics& m = SysMetrics();
  p.fill(0, 0, p.width(), p.height(), ColourOf(look.enabled ? palette.field : palette.dialog));
  const int border = look.margin ? BorderOf(p.height()) : 0;
  if (look.margin) SunkenBorder(p, palette, border);
  const FieldLine line = fieldLine(p.width(), p.height(), look.margin);
  const int top = CentredLine(0, p.height());
  const int selectionTop = std::max(top, border);
  const int selectionBottom = std::min(top + m.charHeight, p.height() - border);
  const Pixel fore = ColourOf(look.enabled ? palette.fieldText : palette.dimmed);
  int x = line.x0;
  for (int part = 0; part < 3; ++part) {
    const std::string_view piece =
        look.text.substr(look.cuts[part], look.cuts[part + 1] - look.cuts[part]);
    const int room = std::max(0, static_cast<int>(line.x1) - x);
    const bool selected = part == 1;
    if (selected) {
      const int width = std::min(room, TextPixels(piece));
      p.fill(x, selectionTop, width, selectionBottom - selectionTop, ColourOf(palette.focusBack));
    }
    x += p.text(x, top, piece, selected ? ColourOf(palette.focusText) : fore, room);
  }
}

}  // namespace pm::look
