// Where the window list's parts lie in either rendition, and its pixel look: a dialog's border,
// an active title bar, the entries with the chosen one in the selection colours, and the keys
// etched off below them. The painter's coordinates are pixels from the top-left, y down.
#include <algorithm>

#include "platform/pm/menuparts.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/winlist.h"

namespace pm {
namespace {

// How far the texts stand from the left and right edges.
int TextInset() { return SysMetrics().pixels ? SysMetrics().dialogBorder + CellsWide(2) : 2; }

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
  p.text(b + (cx - width) / 2, b + (cy - m.charHeight) / 2, kWindowListTitle, c.activeTitleText, width);
}

}  // namespace

int WindowListLayout::entryAt(int fromTop, int count) const {
  if (fromTop < entriesTop || entryHeight <= 0) return -1;
  const int index = (fromTop - entriesTop) / entryHeight;
  return index < count ? index : -1;
}

WindowListLayout LayOutWindowList(const std::vector<std::string>& entries) {
  const SystemMetrics& m = SysMetrics();
  const bool pixels = m.pixels;
  const auto width = [pixels](const std::string& text) { return pixels ? TextPixels(text) : TextCells(text); };
  int widest = width(kWindowListHint);
  for (const std::string& entry : entries) widest = std::max(widest, width(entry));
  const int rows = static_cast<int>(std::max<size_t>(entries.size(), 1));
  WindowListLayout layout;
  layout.width = std::min(widest + 2 * TextInset(), ScreenWidth());
  if (pixels) {
    layout.entriesTop = m.dialogBorder + m.titleBarHeight + kEntriesGap;
    layout.entryHeight = m.menuItemHeight;
    layout.height = layout.entriesTop + rows * layout.entryHeight + kHintGap + m.menuItemHeight + m.dialogBorder;
  } else {
    layout.entriesTop = 1;
    layout.height = rows + 2;
  }
  layout.height = std::min(layout.height, ScreenHeight());
  return layout;
}

void PaintWindowListPixels(HWND hwnd, const std::vector<std::string>& entries, int hilite) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cx = p.width(), cy = p.height(), b = m.dialogBorder, inset = TextInset();
  p.fill(0, 0, cx, cy, c.dialogBackground);
  p.frame(0, 0, cx, cy, c.frame);
  p.bevel(1, 1, cx - 2, cy - 2, c.light, c.shadow, b - 2);
  p.frame(b - 1, b - 1, cx - 2 * (b - 1), cy - 2 * (b - 1), c.frame);
  PaintTitle(p, b);
  const WindowListLayout layout = LayOutWindowList(entries);
  const int textDy = (layout.entryHeight - m.charHeight) / 2;
  for (size_t i = 0; i < entries.size(); ++i) {
    const int top = layout.entriesTop + static_cast<int>(i) * layout.entryHeight;
    const bool chosen = static_cast<int>(i) == hilite;
    if (chosen) p.fill(b, top, cx - 2 * b, layout.entryHeight, c.menuHilite);
    p.text(inset, top + textDy, entries[i], chosen ? c.menuHiliteText : c.menuText, cx - 2 * inset);
  }
  if (entries.empty()) p.text(inset, layout.entriesTop + textDy, "(no windows)", c.disabledText, cx - 2 * inset);
  const int hintTop = cy - b - m.menuItemHeight;
  menus::EtchedLine(p, b + 1, hintTop - kHintGap / 2 - 1, cx - 2 * (b + 1));
  p.text(inset, hintTop + textDy, kWindowListHint, c.menuText, cx - 2 * inset);
}

}  // namespace pm
