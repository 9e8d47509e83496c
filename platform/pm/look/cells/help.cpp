// The help panel in cells: the text on the window colour, titles and links in colours of their
// own and the selected link reversed, and a bar of key labels along the bottom row, with which
// lines show at its right.
#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "platform/pm/look/cells/cells.h"

namespace pm::look {
namespace {

constexpr int kMargin = 1;

struct BarLabel {
  std::string_view label;
  int col;
};
constexpr BarLabel kBar[] = {{"[Backspace=Back]", 1}, {"[Alt+I=Index]", 19}, {"[Esc=Close]", 35}};

LONG SysColor(HPS hps, LONG sysColor) {
  return GpiQueryColorIndex(hps, 0, WinQuerySysColor(HWND_DESKTOP, sysColor, 0));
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

void PaintBar(HPS hps, LONG width, const std::string& position) {
  RECTL bar{0, 0, width, 1};
  WinFillRect(hps, &bar, CLR_DARKBLUE);
  for (const BarLabel& button : kBar) {
    RECTL r{button.col, 0, width, 1};
    WinDrawText(hps, SHORT(button.label.size()), button.label.data(), &r, CLR_WHITE,
                CLR_DARKBLUE, 0);
  }
  if (position.empty()) return;
  const std::string where = position + " ";
  WinDrawText(hps, SHORT(where.size()), where.c_str(), &bar, CLR_WHITE, CLR_DARKBLUE, DT_RIGHT);
}

}  // namespace

// The bottom row holds the bar.
HelpGeometry CellsLook::HelpGeometryOf(int cx, int cy) const {
  HelpGeometry g;
  g.margin = kMargin;
  g.textWidth = std::max(1, cx - 2 * kMargin);
  g.rows = std::max(1, cy - 1);
  g.barTop = g.rows;
  g.scroll = {cx, 0, 0, g.rows};
  return g;
}

int CellsLook::HelpButtonAt(const HelpGeometry& g, int x, int y) const {
  if (y != g.barTop) return -1;
  for (int i = 0; i < int(std::size(kBar)); ++i) {
    if (x >= kBar[i].col && x < kBar[i].col + int(kBar[i].label.size())) return i;
  }
  return -1;
}

void CellsLook::PaintHelp(const Canvas& c, const HelpGeometry& g, const HelpLook& look) const {
  RECTL all{};
  WinQueryWindowRect(c.hwnd, &all);
  const LONG bg = SysColor(c.hps, SYSCLR_WINDOW), fg = SysColor(c.hps, SYSCLR_WINDOWTEXT);
  WinFillRect(c.hps, &all, bg);
  const LONG height = all.yTop - all.yBottom, width = all.xRight - all.xLeft;
  for (size_t row = 0; row < look.lines.size(); ++row) {
    for (const HelpRun& run : look.lines[row]) {
      LONG runFg = RunColour(run.style, fg), runBg = bg;
      if (run.link >= 0 && run.link == look.selected) std::swap(runFg, runBg);
      const LONG y = height - static_cast<LONG>(row) - 1;
      RECTL r{g.margin + run.col, y, width, y + 1};
      WinDrawText(c.hps, SHORT(run.text.size()), run.text.data(), &r, runFg, runBg, 0);
    }
  }
  PaintBar(c.hps, width, look.position);
}

}  // namespace pm::look
