// The window list in cells: a box titled in the active title's colours, an entry a line, the
// chosen one in the selection colours with the cursor on it, the keys on the bottom line.
#include <algorithm>
#include <string>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {

void Cells::paintWindowList(HWND hwnd, const WindowListLook& list) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kMenuFg, theme::kMenuBg);
  p.box(0, 0, cx, cy, theme::kMenuFg, theme::kMenuBg);
  const std::string title = std::string(" ") + kWindowListTitle + " ";
  p.text((cx - TextCells(title)) / 2, 0, title, theme::kTitleActiveFg, theme::kTitleActiveBg);
  for (size_t i = 0; i < list.entries.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const bool chosen = static_cast<int>(i) == list.chosen;
    const uint8_t fg = chosen ? theme::kMenuHiliteFg : theme::kMenuFg;
    const uint8_t bg = chosen ? theme::kMenuHiliteBg : theme::kMenuBg;
    p.fill(1, row, cx - 2, 1, fg, bg);
    p.text(2, row, list.entries[i], fg, bg, cx - 4);
  }
  if (list.entries.empty()) p.text(2, 1, "(no windows)", theme::kMenuDisabledFg, theme::kMenuBg);
  p.text(2, cy - 1, kWindowListHint, theme::kMenuFg, theme::kMenuBg, cx - 4);
}

std::optional<POINTL> Cells::windowListCaret(const WindowListLook& list, int cy) const {
  if (list.chosen < 0 || list.chosen >= static_cast<int>(list.entries.size())) return std::nullopt;
  return POINTL{2, cy - 2 - list.chosen};
}

// An entry a line between the box's top and bottom lines.
WindowListLayout Cells::windowListLayout(const std::vector<std::string>& entries) const {
  int widest = TextCells(kWindowListHint);
  for (const std::string& entry : entries) widest = std::max(widest, TextCells(entry));
  WindowListLayout layout;
  layout.width = widest + 4;
  layout.entriesTop = 1;
  layout.height = static_cast<int>(std::max<size_t>(entries.size(), 1)) + 2;
  return layout;
}

}  // namespace pm::look
