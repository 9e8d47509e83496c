// The window list in pixels: a dialog's border, an active title bar, the entries with the
// chosen one in the selection colours, and the keys etched off below them. The painter's
// coordinates are pixels from the top-left, y down.
#include <algorithm>

#include "platform/pm/look/pixels/etched.h"
#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {
namespace {

// How far the texts stand from the left and right edges.
int TextInset() { return SysMetrics().dialogBorder + CellsWide(2); }

// Between the title bar and the entries a pad; between the entries and the keys a pad, an
// etched line, a pad.
constexpr int kEntriesGap = 4, kHintGap = 8;

void PaintTitle(PixelPainter& p, int b) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  const int cx = p.width() - 2 * b, cy = m.titleBarHeight - 1;
  p.fill(b, b, cx, cy, c.activeTitle);
  p.fill(b, b + cy, cx, 1, c.frame);
  const int width = std::min(TextPixels(kWindowListTitle), cx);
  p.text(b + (cx - width) / 2, CentredLine(b, cy), kWindowListTitle, c.activeTitleText, width);
}

}  // namespace

void Pixels::paintWindowList(HWND hwnd, const WindowListLook& list) const {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cx = p.width(), cy = p.height(), b = m.dialogBorder, inset = TextInset();
  p.fill(0, 0, cx, cy, c.dialogBackground);
  p.frame(0, 0, cx, cy, c.frame);
  p.bevel(1, 1, cx - 2, cy - 2, c.light, c.shadow, b - 2);
  p.frame(b - 1, b - 1, cx - 2 * (b - 1), cy - 2 * (b - 1), c.frame);
  PaintTitle(p, b);
  const WindowListLayout layout = windowListLayout(list.entries);
  const int textDy = CentredLine(0, layout.entryHeight);
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const int top = layout.entriesTop + static_cast<int>(i) * layout.entryHeight;
    const bool chosen = static_cast<int>(i) == list.chosen;
    if (chosen) p.fill(b, top, cx - 2 * b, layout.entryHeight, c.menuHilite);
    p.text(inset, top + textDy, list.entries[i], chosen ? c.menuHiliteText : c.menuText, cx - 2 * inset);
  }
  if (list.entries.empty()) {
    p.text(inset, layout.entriesTop + textDy, "(no windows)", c.disabledText, cx - 2 * inset);
  }
  const int hintTop = cy - b - m.menuItemHeight;
  EtchedLine(p, b + 1, hintTop - kHintGap / 2 - 1, cx - 2 * (b + 1));
  p.text(inset, hintTop + textDy, kWindowListHint, c.menuText, cx - 2 * inset);
}

// The selection colours mark the chosen entry.
std::optional<POINTL> Pixels::windowListCaret(const WindowListLook&, int) const { return std::nullopt; }

WindowListLayout Pixels::windowListLayout(const std::vector<std::string>& entries) const {
  const SystemMetrics& m = SysMetrics();
  int widest = TextPixels(kWindowListHint);
  for (const std::string& entry : entries) widest = std::max(widest, TextPixels(entry));
  const int rows = static_cast<int>(std::max<size_t>(entries.size(), 1));
  WindowListLayout layout;
  layout.width = widest + 2 * TextInset();
  layout.entriesTop = m.dialogBorder + m.titleBarHeight + kEntriesGap;
  layout.entryHeight = m.menuItemHeight;
  layout.height = layout.entriesTop + rows * layout.entryHeight + kHintGap + m.menuItemHeight + m.dialogBorder;
  return layout;
}

}  // namespace pm::look
