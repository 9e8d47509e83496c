/*
 * Computes where the help panel's text, scroll bar and buttons stand in a client of a given size,
 * and paints them there. Painting and the hit tests PixelLineAt and PixelButtonAt work from the
 * geometry that PixelGeometryOf returns, so a click meets what was drawn as long as both use the
 * same client size. PaintPanelPixels fills the text area, draws the visible lines, then the scroll
 * bar and the button row. Nothing is kept between calls here; the scroll position and the
 * selection come in with the view.
 */
#include "platform/help/pixelpanel.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/display/font.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace help {

namespace {

using pm::Pixel;

// The labels of the bottom row; Alt+I is the index's mnemonic.
constexpr const char* kLabels[] = {"Back", "~Index", "Close"};

struct Box {
  int x, y, cx, cy;
  bool contains(int px, int py) const { return px >= x && px < x + cx && py >= y && py < y + cy; }
};

int BarHeight() { return pm::SysMetrics().charHeight + 10; }

int ButtonWidth(int index) { return pm::TextPixels(kLabels[index], true) + 4 * pm::SysMetrics().charWidth; }

// The buttons stand side by side from the left margin, a character apart.
Box ButtonBox(const PixelGeometry& g, int index) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const int height = m.charHeight + 6;
  int x = g.margin;
  for (int i = 0; i < index; ++i) x += ButtonWidth(i) + m.charWidth;
  // With a charHeight of 16 the bar is 26 high and a button 22, which leaves 2 pixels above and
  // below.
  return {x, g.barTop + (BarHeight() - height) / 2, ButtonWidth(index), height};
}

Pixel SegmentColour(Style style) {
  const pm::LookColours& c = pm::SysMetrics().colours;
  switch (style) {
    case Style::Title:
    case Style::Heading:
    case Style::Link: return c.activeTitle;
    case Style::Text: break;
  }
  return c.windowText;
}

// A link's words on one line are drawn as one run: the blanks between them are highlighted
// and underlined too.
void PaintLine(pm::PixelPainter& p, const Line& line, int x0, int y, int selected) {
  const pm::LookColours& c = pm::SysMetrics().colours;
  const display::BitmapFont* font = display::SystemFont();
  const int height = pm::SysMetrics().charHeight;
  const Segment* previous = nullptr;
  for (const Segment& seg : line.segments) {
    Pixel ink = SegmentColour(seg.style);
    const bool joined = seg.link >= 0 && previous && previous->link == seg.link;
    // A word that continues the previous segment's link starts its run where that segment ended:
    // after col 2 width 4, a word at col 7 width 3 gets a run from 6, 4 wide, which covers the
    // blank at 6.
    const int runStart = x0 + (joined ? previous->col + previous->width : seg.col);
    const int runWidth = x0 + seg.col + seg.width - runStart;
    if (seg.link >= 0 && seg.link == selected) {
      p.fill(runStart, y, runWidth, height, c.activeTitle);
      ink = c.activeTitleText;
    }
    p.text(x0 + seg.col, y, seg.text, ink);
    if (seg.link >= 0 && font) p.fill(runStart, y + font->ascent() + 1, runWidth, 1, ink);
    previous = &seg;
  }
}

void PaintBar(pm::PixelPainter& p, const PixelGeometry& g, const std::string& position, bool canGoBack) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  const pm::LookColours& c = m.colours;
  p.fill(0, g.barTop, p.width(), p.height() - g.barTop, c.dialogBackground);
  p.fill(0, g.barTop, p.width(), 1, c.shadow);
  for (int i = 0; i < int(std::size(kLabels)); ++i) {
    const Box b = ButtonBox(g, i);
    p.frame(b.x, b.y, b.cx, b.cy, c.frame);
    p.bevel(b.x + 1, b.y + 1, b.cx - 2, b.cy - 2, c.light, c.shadow);
    const int width = pm::TextPixels(kLabels[i], true);
    const Pixel ink = i == kBack && !canGoBack ? c.shadow : c.windowText;
    p.text(b.x + (b.cx - width) / 2, b.y + (b.cy - m.charHeight) / 2, kLabels[i], ink,
           width, true);
  }
  const int width = pm::TextPixels(position);
  p.text(p.width() - g.margin - width, g.barTop + (BarHeight() - m.charHeight) / 2, position,
         c.windowText);
}

}  // namespace

std::string ScrollPosition(int lines, int top, int rows) {
  if (lines <= rows) return {};
  // top counts from 0 and the text from 1: 40 lines, top 30 and 18 rows give "31-40/40", the end
  // being cut to the line count.
  return std::to_string(top + 1) + "-" + std::to_string(std::min(lines, top + rows)) + "/" +
         std::to_string(lines);
}

PixelGeometry PixelGeometryOf(int cx, int cy) {
  const pm::SystemMetrics& m = pm::SysMetrics();
  PixelGeometry g;
  g.margin = m.charWidth;
  g.textTop = m.charHeight / 4;
  g.lineHeight = m.charHeight;
  g.barTop = std::max(0, cy - BarHeight());
  g.scroll = {std::max(0, cx - m.scrollBarWidth), 0, std::min(cx, m.scrollBarWidth), g.barTop};
  g.textWidth = std::max(1, g.scroll.x - 2 * g.margin);
  // Only whole lines count: charHeight 16 and cy 400 put barTop at 374 and textTop at 4, and 370 /
  // 16 gives 23 rows. The floor of 1 leaves page steps a line to move by in a tiny client.
  g.rows = std::max(1, (g.barTop - g.textTop) / g.lineHeight);
  return g;
}

Measure PixelMeasure() {
  return {[](std::string_view text) { return pm::TextPixels(text); }, pm::TextPixels(" ")};
}

int PixelLineAt(const PixelGeometry& g, int top, int y) {
  if (y < g.textTop) return -1;
  const int row = (y - g.textTop) / g.lineHeight;
  // Pixels left over between the last whole line and the bar belong to no line. The result isn't
  // checked against the layout, so in a short panel it can lie past the last line.
  return row < g.rows ? top + row : -1;
}

int PixelButtonAt(const PixelGeometry& g, int x, int y) {
  for (int i = 0; i < int(std::size(kLabels)); ++i) {
    if (ButtonBox(g, i).contains(x, y)) return i;
  }
  return -1;
}

void PaintPanelPixels(HWND hwnd, const PanelLayout& layout, const PanelView& view) {
  const int top = view.top;
  pm::PixelPainter p(hwnd);
  const PixelGeometry g = PixelGeometryOf(p.width(), p.height());
  const int lines = int(layout.lines.size());
  p.fill(0, 0, g.scroll.x, g.barTop, pm::SysMetrics().colours.window);
  for (int row = 0; row < g.rows && top + row < lines; ++row) {
    PaintLine(p, layout.lines[top + row], g.margin, g.textTop + row * g.lineHeight, view.selected);
  }
  PaintScrollBar(p, g.scroll, ThumbOf(g.scroll, lines, g.rows, top));
  // Drawn last, so that in a client too short for one line the button row covers text that runs
  // into it.
  PaintBar(p, g, ScrollPosition(lines, top, g.rows), view.canGoBack);
}

}  // namespace help
