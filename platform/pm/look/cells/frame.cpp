// Frames in cells: a line-drawing box (doubled when it sizes) whose top line is the title bar,
// with bracketed buttons; an icon is its rows over the desktop pattern with the title below.
#include <algorithm>

#include "platform/pm/colors.h"
#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {
namespace {

// The desktop's line of keys is its bottom row, its entries at the right end.
int EntryX(int desktopCx) { return desktopCx - TextCells(kDesktopEntry); }
int CloseX(int desktopCx) { return EntryX(desktopCx) - 1 - TextCells(kDesktopCloseEntry); }

}  // namespace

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

void Cells::paintDesktop(HWND hwnd) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kDesktopFg, theme::kDesktopBg, kDesktopPattern);
  p.text(CloseX(cx), cy - 1, kDesktopCloseEntry, theme::kMenuFg, theme::kMenuBg);
  p.text(EntryX(cx), cy - 1, kDesktopEntry, theme::kMenuFg, theme::kMenuBg);
}

// The blank between the entries takes no click.
DesktopKey Cells::desktopKeyAt(int desktopCx, int x, int y) const {
  if (y != 0) return DesktopKey::None;
  if (x >= EntryX(desktopCx)) return DesktopKey::WindowList;
  if (x >= CloseX(desktopCx) && x < EntryX(desktopCx) - 1) return DesktopKey::Close;
  return DesktopKey::None;
}

// Above the line of keys.
Box Cells::maximizedPlace(int desktopCx, int desktopCy) const {
  const int y = std::min(1, desktopCy);
  return {0, y, desktopCx, desktopCy - y};
}

// The title bar is the top border line, corners included, titled or not; only its corner
// cells size.
Box Cells::titleBar(const FrameShape& f) const {
  return f.borderWidth > 0 ? Box{0, f.cy - 1, f.cx, 1} : Box{};
}
int Cells::topInset(const FrameShape& f) const { return f.borderWidth; }
int Cells::sizingCornerReach(int borderWidth) const { return borderWidth; }
bool Cells::topEdgeSizes() const { return false; }

}  // namespace pm::look
