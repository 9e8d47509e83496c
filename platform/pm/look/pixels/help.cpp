// The help panel in pixels: the text in the system font on the window colour, links underlined
// and the selected one in the selection colours, the scroll bar at the right of the text, and
// a row of buttons along the bottom.
#include <algorithm>
#include <iterator>
#include <string>

#include "platform/display/font.h"
#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/look/pixels/scrollbar.h"

namespace pm::look {
namespace {

// The labels of the bottom row; Alt+I is the index's mnemonic.
constexpr const char* kLabels[] = {"Back", "~Index", "Close"};

int BarHeight() { return SysMetrics().charHeight + 10; }

int ButtonWidth(int index) { return TextPixels(kLabels[index], true) + 4 * SysMetrics().charWidth; }

// The buttons stand side by side from the left margin, a character apart.
Box ButtonBox(const HelpGeometry& g, int index) {
  const SystemMetrics& m = SysMetrics();
  const int height = m.charHeight + 6;
  int x = g.margin;
  for (int i = 0; i < index; ++i) x += ButtonWidth(i) + m.charWidth;
  return {x, g.barTop + (BarHeight() - height) / 2, ButtonWidth(index), height};
}

Pixel RunColour(HelpStyle style) {
  const LookColours& c = SysMetrics().colours;
  return style == HelpStyle::kText ? c.windowText : c.activeTitle;
}

// A link's words on one line are drawn as one run: the blanks between them are highlighted
// and underlined too.
void PaintLine(PixelPainter& p, const std::vector<HelpRun>& line, int x0, int y, int selected) {
  const LookColours& c = SysMetrics().colours;
  const display::BitmapFont* font = display::SystemFont();
  const int height = SysMetrics().charHeight;
  const HelpRun* previous = nullptr;
  for (const HelpRun& run : line) {
    Pixel ink = RunColour(run.style);
    const bool joined = run.link >= 0 && previous && previous->link == run.link;
    const int runStart = x0 + (joined ? previous->col + previous->width : run.col);
    const int runWidth = x0 + run.col + run.width - runStart;
    if (run.link >= 0 && run.link == selected) {
      p.fill(runStart, y, runWidth, height, c.activeTitle);
      ink = c.activeTitleText;
    }
    p.text(x0 + run.col, y, run.text, ink);
    if (run.link >= 0 && font) p.fill(runStart, y + font->ascent() + 1, runWidth, 1, ink);
    previous = &run;
  }
}

void PaintBar(PixelPainter& p, const HelpGeometry& g, const HelpLook& look) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  p.fill(0, g.barTop, p.width(), p.height() - g.barTop, c.dialogBackground);
  p.fill(0, g.barTop, p.width(), 1, c.shadow);
  for (int i = 0; i < int(std::size(kLabels)); ++i) {
    const Box b = ButtonBox(g, i);
    p.frame(b.x, b.y, b.cx, b.cy, c.frame);
    p.bevel(b.x + 1, b.y + 1, b.cx - 2, b.cy - 2, c.light, c.shadow);
    const int width = TextPixels(kLabels[i], true);
    const Pixel ink = i == kHelpBack && !look.canGoBack ? c.shadow : c.windowText;
    p.text(b.x + (b.cx - width) / 2, CentredLine(b.y, b.cy), kLabels[i], ink, width,
           true);
  }
  const int width = TextPixels(look.position);
  p.text(p.width() - g.margin - width, CentredLine(g.barTop, BarHeight()),
         look.position, c.windowText);
}

}  // namespace

HelpGeometry Pixels::helpGeometry(int cx, int cy) const {
  const SystemMetrics& m = SysMetrics();
  HelpGeometry g;
  g.margin = m.charWidth;
  g.textTop = m.charHeight / 4;
  g.lineHeight = m.charHeight;
  g.barTop = std::max(0, cy - BarHeight());
  g.scroll = {std::max(0, cx - m.scrollBarWidth), 0, std::min(cx, m.scrollBarWidth), g.barTop};
  g.textWidth = std::max(1, g.scroll.x - 2 * g.margin);
  g.rows = std::max(1, (g.barTop - g.textTop) / g.lineHeight);
  return g;
}

int Pixels::helpButtonAt(const HelpGeometry& g, int x, int y) const {
  for (int i = 0; i < int(std::size(kLabels)); ++i) {
    if (ButtonBox(g, i).Contains(x, y)) return i;
  }
  return -1;
}

void Pixels::paintHelp(HWND hwnd, const HelpGeometry& g, const HelpLook& look) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, g.scroll.x, g.barTop, SysMetrics().colours.window);
  for (size_t row = 0; row < look.lines.size(); ++row) {
    PaintLine(p, look.lines[row], g.margin, g.textTop + static_cast<int>(row) * g.lineHeight,
              look.selected);
  }
  PaintScrollBar(p, g.scroll, scrollBarParts(g.scroll, look.scroll.range), look.scroll);
  PaintBar(p, g, look);
}

}  // namespace pm::look
