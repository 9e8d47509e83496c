// Frames in cells: a line-drawing box (doubled when it sizes) whose top line is the title bar,
// with bracketed buttons; an icon is its rows over the desktop pattern with the title below.
#include <algorithm>

#include "platform/pm/colors.h"
#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {

void Cells::paintFrame(HWND hwnd, const FrameLook& f) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kFrameFg, theme::kFrameBg);
  if (f.border == Border::None) return;
  const bool doubled = f.border == Border::Sizing;
  p.box(0, 0, cx, cy, theme::kFrameFg, theme::kFrameBg, doubled);
  if (!f.titled) return;
  const uint8_t fg = f.active ? theme::kTitleActiveFg : theme::kTitleInactiveFg;
  const uint8_t bg = f.active ? theme::kTitleActiveBg : theme::kTitleInactiveBg;
  p.fill(1, 0, cx - 2, 1, fg, bg, doubled ? U'═' : U'─');
  const TitleButtons& b = f.buttons;
  if (b.sysMenu >= 0) p.text(b.sysMenu, 0, "[-]", fg, bg);
  if (b.minimize >= 0) p.text(b.minimize, 0, "[v]", fg, bg);
  if (b.maximize >= 0) p.text(b.maximize, 0, f.maximized ? "[=]" : "[^]", fg, bg);
  const int left = b.sysMenu >= 0 ? 5 : 2;
  int right = cx - 2;
  if (b.minimize >= 0) right = b.minimize - 1;
  else if (b.maximize >= 0) right = b.maximize - 1;
  const int room = right - left;
  if (room <= 2 || f.title.empty()) return;
  const int cells = std::min(TextCells(f.title) + 2, room);
  const int x = left + (room - cells) / 2;
  p.put(x, 0, U' ', fg, bg);
  const int drawn = p.text(x + 1, 0, f.title, fg, bg, cells - 2);
  p.put(x + 1 + drawn, 0, U' ', fg, bg);
}

void Cells::paintIcon(HWND hwnd, const IconLook& look) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kDesktopFg, theme::kDesktopBg, kDesktopPattern);
  if (const ICONTEMPLATE* icon = look.icon) {
    const uint8_t fg = static_cast<uint8_t>(DisplayColor(icon->clrForeground));
    const uint8_t bg = static_cast<uint8_t>(DisplayColor(icon->clrBackground));
    const int x = (cx - icon->cx) / 2;
    for (int r = 0; r < icon->cy && icon->apszRows; ++r) {
      p.fill(x, r, icon->cx, 1, fg, bg);
      if (icon->apszRows[r]) p.text(x, r, icon->apszRows[r], fg, bg, icon->cx);
    }
  }
  const int cells = std::min(TextCells(look.title), cx);
  const uint8_t bg = look.active ? theme::kIconTitleActiveBg : theme::kIconTitleBg;
  p.text((cx - cells) / 2, cy - 1, look.title, theme::kIconTitleFg, bg, cx);
}

void Cells::paintDesktop(HWND hwnd, const DesktopLook& d) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kDesktopFg, theme::kDesktopBg, kDesktopPattern);
  p.text(d.closeX, cy - 1, kDesktopCloseEntry, theme::kMenuFg, theme::kMenuBg);
  p.text(d.entryX, cy - 1, kDesktopEntry, theme::kMenuFg, theme::kMenuBg);
}

int Cells::desktopKeysHeight() const { return 1; }

// Above the line of keys.
Box Cells::maximizedPlace(int desktopCx, int desktopCy) const {
  const int y = std::min(desktopKeysHeight(), desktopCy);
  return {0, y, desktopCx, desktopCy - y};
}

}  // namespace pm::look
