// Menus in pixels: a light grey bar parted from the client by a dark line, pull-downs in a dark
// outline with a raised edge, the chosen item in the selection colours, separators etched,
// disabled texts grey. Coordinates are the painter's: pixels from the top-left, y down.
#include <algorithm>

#include "platform/pm/look/pixels/etched.h"
#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {
namespace {

struct ItemColours {
  Pixel text, back;
};

ItemColours ColoursOf(const MenuItemLook& item) {
  const LookColours& c = SysMetrics().colours;
  // Grey would not read on the selection colour: a chosen disabled item is lighter instead.
  if (item.hilited) return {!item.enabled ? c.dialogBackground : c.menuHiliteText, c.menuHilite};
  return {!item.enabled ? c.disabledText : c.menuText, c.dialogBackground};
}

// A tick two pixels thick, eight wide and six high, its top-left at (x, y).
void CheckMark(PixelPainter& p, int x, int y, Pixel colour) {
  for (int i = 0; i < 3; ++i) p.fill(x + i, y + 2 + i, 1, 2, colour);
  for (int i = 0; i < 5; ++i) p.fill(x + 3 + i, y + 4 - i, 1, 2, colour);
}

}  // namespace

void Pixels::paintMenuBar(HWND hwnd, const MenuBarLook& bar) const {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cy = p.height() - 1;  // above the dark line at the bottom
  p.fill(0, 0, p.width(), cy, c.dialogBackground);
  p.fill(0, cy, p.width(), 1, c.frame);
  for (size_t i = 0; i < bar.items.size(); ++i) {
    const MenuItemLook& item = bar.items[i];
    const Span span = bar.spans[i];
    const ItemColours colours = ColoursOf(item);
    if (item.hilited) p.fill(span.at, 1, span.length, cy - 1, colours.back);
    p.text(span.at + m.charWidth, CentredLine(0, cy), item.text, colours.text, span.length - m.charWidth, true);
  }
}

void Pixels::paintPullDown(HWND hwnd, const PullDownLook& menu) const {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cx = p.width(), b = m.menuBorder, inset = pullDownTextInset();
  p.fill(0, 0, cx, p.height(), c.dialogBackground);
  p.frame(0, 0, cx, p.height(), c.frame);
  p.bevel(1, 1, cx - 2, p.height() - 2, c.light, c.shadow, b - 1);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItemLook& item = menu.items[i];
    const Span row = menu.rows[i];
    if (item.separator) {
      EtchedLine(p, b + 1, row.at + row.length / 2 - 1, cx - 2 * (b + 1));
      continue;
    }
    const ItemColours colours = ColoursOf(item);
    if (item.hilited) p.fill(b, row.at, cx - 2 * b, row.length, colours.back);
    const int y = CentredLine(row.at, row.length);
    if (item.checked) CheckMark(p, b + (inset - b - 8) / 2, y + (m.charHeight - 6) / 2, colours.text);
    const auto [before, after] = ItemTexts(item.text);
    p.text(inset, y, before, colours.text, cx - 2 * inset, true);
    if (!after.empty()) p.text(cx - inset - TextPixels(after), y, after, colours.text);
  }
}

// The selection colours mark the chosen item.
std::optional<POINTL> Pixels::menuBarCaret(const MenuBarLook&) const { return std::nullopt; }
std::optional<POINTL> Pixels::pullDownCaret(const PullDownLook&, int) const { return std::nullopt; }

int Pixels::menuBarInset() const { return SysMetrics().charWidth / 2; }

int Pixels::pullDownTextInset() const { return SysMetrics().menuBorder + CellsWide(2); }

// The texts after the tabs stand apart in a column of their own.
int Pixels::pullDownWidth(const std::vector<MenuItemLook>& items) const {
  int left = 0, right = 0;
  for (const MenuItemLook& item : items) {
    const auto [before, after] = ItemTexts(item.text);
    left = std::max(left, TextPixels(before, true));
    right = std::max(right, TextPixels(after));
  }
  return 2 * pullDownTextInset() + left + (right > 0 ? CellsWide(2) + right : 0);
}

}  // namespace pm::look
