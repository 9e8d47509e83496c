// The help panel in cells: the text on the window colour, titles and links in colours of their
// own and the selected link reversed, and a bar of key labels along the bottom row, with which
// lines show at its right.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"

namespace pm::look {
namespace {

constexpr int kMargin = 1;

struct BarLabel {
  std::string_view label;
  int col;
};
constexpr BarLabel kBar[] = {{"[Backspace=Back]", 1}, {"[Alt+I=Index]", 19}, {"[Esc=Close]", 35}};

LONG SysColor(LONG sysColor) {
  return GpiQueryColorIndex(NULLHANDLE, 0, WinQuerySysColor(HWND_DESKTOP, sysColor, 0));
}

LONG RunColour(HelpStyle style, LONG text) {
  switch (style) {
    case HelpStyle::kTitle:
    case HelpStyle::kHeading: return CLR_DARKBLUE;
    case HelpStyle::kLink: return CLR_DARKCYAN;
    case HelpStyle::kText: break;
  }
  return text;
}

void PaintBar(HWND hwnd, LONG width, const std::string& position) {
  FillRow(hwnd, 0, width, 0, CLR_DARKBLUE);
  for (const BarLabel& button : kBar)
    DrawRowText(hwnd, button.label, button.col, width, 0, CLR_WHITE, CLR_DARKBLUE, 0);
  if (position.empty()) return;
  DrawRowText(hwnd, position + " ", 0, width, 0, CLR_WHITE, CLR_DARKBLUE, DT_RIGHT);
}

}  // namespace

// The bottom row holds the bar.
HelpGeometry Cells::helpGeometry(int cx, int cy) const {
  HelpGeometry g;
  g.margin = kMargin;
  g.textWidth = std::max(1, cx - 2 * kMargin);
  g.rows = std::max(1, cy - 1);
  g.barTop = g.rows;
  g.scroll = {cx, 0, 0, g.rows};
  return g;
}

int Cells::helpButtonAt(const HelpGeometry& g, int x, int y) const {
  if (y != g.barTop) return -1;
  for (int i = 0; i < int(std::size(kBar)); ++i) {
    if (x >= kBar[i].col && x < kBar[i].col + int(kBar[i].label.size())) return i;
  }
  return -1;
}

void Cells::paintHelp(HWND hwnd, const HelpGeometry& g, const HelpLook& look) const {
  RECTL all{};
  WinQueryWindowRect(hwnd, &all);
  const LONG bg = SysColor(SYSCLR_WINDOW), fg = SysColor(SYSCLR_WINDOWTEXT);
  fillRect(hwnd, all, bg);
  const LONG height = all.yTop - all.yBottom, width = all.xRight - all.xLeft;
  for (size_t row = 0; row < look.lines.size(); ++row) {
    for (const HelpRun& run : look.lines[row]) {
      LONG runFg = RunColour(run.style, fg), runBg = bg;
      if (run.link >= 0 && run.link == look.selected) std::swap(runFg, runBg);
      const LONG y = height - static_cast<LONG>(row) - 1;
      DrawRowText(hwnd, run.text, g.margin + run.col, width, y, runFg, runBg, 0);
    }
  }
  PaintBar(hwnd, width, look.position);
}

}  // namespace pm::look
