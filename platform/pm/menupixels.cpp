// The pixel look of menus: a light grey bar parted from the client by a dark line, pull-downs
// in a dark outline with a raised edge, the chosen item in the selection colours, separators
// etched, disabled texts grey. Coordinates are the painter's: pixels from the top-left, y down.
#include "platform/pm/menuparts.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::menus {
namespace {

struct ItemColours {
  Pixel text, back;
};

ItemColours ColoursOf(const MenuItem& item, bool hilite) {
  const LookColours& c = SysMetrics().colours;
  const bool disabled = (item.attr & MIA_DISABLED) != 0;
  // Grey would not read on the selection colour: a chosen disabled item is lighter instead.
  if (hilite) return {disabled ? c.dialogBackground : c.menuHiliteText, c.menuHilite};
  return {disabled ? c.disabledText : c.menuText, c.dialogBackground};
}

// A tick two pixels thick, eight wide and six high, its top-left at (x, y).
void CheckMark(PixelPainter& p, int x, int y, Pixel colour) {
  for (int i = 0; i < 3; ++i) p.fill(x + i, y + 2 + i, 1, 2, colour);
  for (int i = 0; i < 5; ++i) p.fill(x + 3 + i, y + 4 - i, 1, 2, colour);
}

}  // namespace

void EtchedLine(PixelPainter& p, int x, int y, int cx) {
  const LookColours& c = SysMetrics().colours;
  p.fill(x, y, cx, 1, c.shadow);
  p.fill(x, y + 1, cx, 1, c.light);
}

void PaintBarPixels(HWND hwnd, const MenuBar& bar) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cy = p.height() - 1;  // above the dark line at the bottom
  p.fill(0, 0, p.width(), cy, c.dialogBackground);
  p.fill(0, cy, p.width(), 1, c.frame);
  const std::vector<Span> spans = BarSpans(bar, p.width());
  for (size_t i = 0; i < bar.items.size(); ++i) {
    const bool hilite = bar.tracking && static_cast<int>(i) == bar.hilite;
    const ItemColours colours = ColoursOf(bar.items[i], hilite);
    if (hilite) p.fill(spans[i].at, 1, spans[i].length, cy - 1, colours.back);
    p.text(spans[i].at + m.charWidth, (cy - m.charHeight) / 2, bar.items[i].text, colours.text,
           spans[i].length - m.charWidth, true);
  }
}

void PaintPopupPixels(HWND hwnd, const Popup& popup) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cx = p.width(), b = m.menuBorder, inset = PopupTextInset();
  p.fill(0, 0, cx, p.height(), c.dialogBackground);
  p.frame(0, 0, cx, p.height(), c.frame);
  p.bevel(1, 1, cx - 2, p.height() - 2, c.light, c.shadow, b - 1);
  const PopupLayout layout = LayOutPopup(*popup.items);
  for (size_t i = 0; i < popup.items->size(); ++i) {
    const MenuItem& item = (*popup.items)[i];
    const Span row = layout.rows[i];
    if (item.style & MIS_SEPARATOR) {
      EtchedLine(p, b + 1, row.at + row.length / 2 - 1, cx - 2 * (b + 1));
      continue;
    }
    const ItemColours colours = ColoursOf(item, static_cast<int>(i) == popup.hilite);
    if (static_cast<int>(i) == popup.hilite) p.fill(b, row.at, cx - 2 * b, row.length, colours.back);
    const int y = row.at + (row.length - m.charHeight) / 2;
    if (item.attr & MIA_CHECKED) CheckMark(p, b + (inset - b - 8) / 2, y + (m.charHeight - 6) / 2, colours.text);
    const auto [before, after] = ItemTexts(item);
    p.text(inset, y, before, colours.text, cx - 2 * inset, true);
    if (!after.empty()) p.text(cx - inset - TextPixels(after), y, after, colours.text);
  }
}

}  // namespace pm::menus
