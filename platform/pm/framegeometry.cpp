// Where the parts of a frame lie: border, title bar and its buttons, menu bar and client; the
// icons of minimized frames; a maximized frame; the entries of the desktop's bottom line.
#include "platform/pm/framegeometry.h"

#include <algorithm>
#include <vector>

#include "platform/pm/look/frames.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/windows.h"

namespace pm {

// A title bar flag alone brings a border too. A window without frame data is judged by its style
// bits.
bool HasBorder(const Window& frame) {
  const ULONG flags = frame.frame ? frame.frame->createFlags : 0;
  return (flags & (FCF_SIZEBORDER | FCF_DLGBORDER | FCF_TITLEBAR)) ||
         (frame.style & (FS_DLGBORDER | FS_BORDER));
}

// A dialog with a border counts as titled even without FCF_TITLEBAR.
bool HasTitleBar(const Window& frame) {
  return frame.frame && HasBorder(frame) && ((frame.frame->createFlags & FCF_TITLEBAR) || frame.frame->dialog);
}

// Sizing wins over dialog, and dialog over thin. BorderOf in frame.cpp repeats this order, so
// change both together.
int BorderWidth(const Window& frame) {
  if (!HasBorder(frame)) return 0;
  const SystemMetrics& m = SysMetrics();
  const ULONG flags = frame.frame ? frame.frame->createFlags : 0;
  if (flags & FCF_SIZEBORDER) return m.sizeBorder;
  if ((flags & FCF_DLGBORDER) || (frame.style & FS_DLGBORDER)) return m.dialogBorder;
  return m.thinBorder;
}

namespace {

look::FrameShape ShapeOf(const Window& frame) {
  return {frame.cx, frame.cy, BorderWidth(frame), HasTitleBar(frame)};
}

}  // namespace

// The look gives origin and size, a Rect holds edges; the far edges x1 and y1 lie just outside the
// bar.
Rect TitleBarRect(const Window& frame) {
  const look::Box bar = look::Current().titleBar(ShapeOf(frame));
  if (bar.Empty()) return {};
  return {bar.x, bar.y, bar.x + bar.cx, bar.y + bar.cy};
}

TitleButtons TitleButtonsOf(const Window& frame) {
  TitleButtons b;
  const ULONG flags = frame.frame ? frame.frame->createFlags : 0;
  const int inset = BorderWidth(frame), width = SysMetrics().titleButtonWidth;
  if (flags & FCF_SYSMENU) b.sysMenu = inset;
  // Filled from the right: with cx 80, inset 1 and width 3, maximize stands at 76 and minimize at
  // 73. Without a maximize button, minimize moves up to 76.
  int right = frame.cx - inset - width;
  if (flags & FCF_MAXBUTTON) {
    b.maximize = right;
    right -= width;
  }
  if (flags & FCF_MINBUTTON) b.minimize = right;
  return b;
}

namespace {

int TopInset(const Window& w) { return look::Current().topInset(ShapeOf(w)); }

}  // namespace

// Works downwards from the top: with cy 25, border, top inset and menu bar each 1, top is 24, the
// menu gets y 23, and the client y 1 and height 22. A minimized frame is skipped, as its size is
// that of its icon.
void LayoutFrame(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->frame || w->frame->minimized) return;
  const SystemMetrics& m = SysMetrics();
  const int inset = BorderWidth(*w);
  int top = w->cy - TopInset(*w);
  if (Window* menu = Find(w->frame->menu)) {
    menu->x = inset;
    menu->y = top - m.menuBarHeight;
    menu->cx = std::max(0, w->cx - 2 * inset);
    menu->cy = m.menuBarHeight;
    top -= m.menuBarHeight;
  }
  if (Window* client = Find(w->frame->client)) {
    const int oldCx = client->cx, oldCy = client->cy;
    client->x = inset;
    client->y = inset;
    client->cx = std::max(0, w->cx - 2 * inset);
    client->cy = std::max(0, top - inset);
    // WM_SIZE carries the old size, then the new one, and is sent only on a real change. It comes
    // last, since the client's answer may run further window code.
    if (client->cx != oldCx || client->cy != oldCy) {
      WinSendMsg(client->hwnd, WM_SIZE, MPFROM2SHORT(oldCx, oldCy),
                 MPFROM2SHORT(client->cx, client->cy));
    }
  }
}

void LayoutIcons() {
  std::vector<Window*> icons;
  for (auto& [h, w] : S().windows) {
    if (w->frame && w->frame->minimized && w->parent == HWND_DESKTOP) icons.push_back(w.get());
  }
  // Icons line up in the order they were minimized; when one leaves, those after it close the gap.
  std::sort(icons.begin(), icons.end(),
            [](Window* a, Window* b) { return a->frame->minimizeOrder < b->frame->minimizeOrder; });
  const int slot = SysMetrics().iconSlotWidth;
  int x = 0;
  for (Window* w : icons) {
    const int rows = w->frame->icon ? w->frame->icon->cy : 0;
    const Rect old = ScreenRect(*w);
    w->x = x;
    w->y = 0;
    w->cx = slot;
    // One row more than the icon for the title below it; a frame without an icon gets the title
    // row alone.
    w->cy = CellsHigh(rows + 1);
    // Only an icon that moved or changed size is repainted, along with the place it left.
    if (old.x0 != w->x || old.y0 != w->y || old.x1 - old.x0 != w->cx || old.y1 - old.y0 != w->cy) {
      InvalidateArea(old);
      InvalidateWindow(w->hwnd, false);
    }
    x += slot;
  }
}

// Sets the fields only; it sends no WM_SIZE and asks for no repaint.
void PlaceMaximized(Window& w) {
  const Window& d = Desktop();
  const look::Box place = look::Current().maximizedPlace(d.cx, d.cy);
  w.x = place.x;
  w.y = place.y;
  w.cx = place.cx;
  w.cy = place.cy;
}

}  // namespace pm

using namespace pm;

BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
  Window* w = Find(hwndFrame);
  if (!w || !w->frame || !prcl) return FALSE;
  const int inset = BorderWidth(*w);
  const int top = TopInset(*w) + (Find(w->frame->menu) ? SysMetrics().menuBarHeight : 0);
  // With fClient a frame rectangle shrinks to its client, otherwise a client rectangle grows to
  // its frame. With inset 1 and top 2, 0, 0, 80, 25 becomes 1, 1, 79, 23, and the other sign leads
  // back.
  const int sign = fClient ? 1 : -1;
  prcl->xLeft += sign * inset;
  prcl->yBottom += sign * inset;
  prcl->xRight -= sign * inset;
  prcl->yTop -= sign * top;
  return TRUE;
}
