// Moving and sizing frames: with the mouse on the title bar and on every edge and corner of a
// sizing border, and from the keyboard (system menu Move and Size, Alt+F7 and Alt+F8): arrows
// move the frame or its lower right corner by one character cell, Enter keeps the new place,
// Esc puts the frame back.
#include <algorithm>

#include "platform/pm/frametrack.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/placement.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

struct KeyTracking {
  HWND frame = 0;
  bool size = false;
  int x = 0, y = 0, cx = 0, cy = 0;  // where the frame was
  Placement placement;                // and by what rule
};
KeyTracking gKeys;

// The user may push a frame partly off the screen.
void Place(Window& w, int x, int y, int cx, int cy) {
  if (x != w.x || y != w.y || cx != w.cx || cy != w.cy) {
    const UserPlacement user;
    WinSetWindowPos(w.hwnd, 0, static_cast<SHORT>(x), static_cast<SHORT>(y), static_cast<SHORT>(cx),
                    static_cast<SHORT>(cy), SWP_MOVE | SWP_SIZE);
  }
}

bool Sizable(const Window& w) {
  return (w.frame->createFlags & FCF_SIZEBORDER) && !w.frame->maximized && !w.frame->minimized;
}

}  // namespace

int SizeEdgesAt(const Window& w, int x, int y) {
  if (!Sizable(w)) return 0;
  const look::Look& look = look::Current();
  const int b = BorderWidth(w);
  bool top = y >= w.cy - b, bottom = y < b, left = x < b, right = x >= w.cx - b;
  if (!top && !bottom && !left && !right) return 0;
  const int corner = look.sizingCornerReach(b);
  if (left || right) top = top || y >= w.cy - corner, bottom = bottom || y < corner;
  if (top || bottom) left = left || x < corner, right = right || x >= w.cx - corner;
  if (!look.topEdgeSizes() && top && !left && !right) return 0;
  return (left ? kEdgeLeft : 0) | (right ? kEdgeRight : 0) | (bottom ? kEdgeBottom : 0) | (top ? kEdgeTop : 0);
}

void StartMouseSizing(Window& w, int edges) {
  FrameInfo& f = *w.frame;
  f.sizing = true;
  f.sizeEdges = edges;
  f.sizeX0 = w.x, f.sizeY0 = w.y, f.sizeX1 = w.x + w.cx, f.sizeY1 = w.y + w.cy;
  WinSetCapture(HWND_DESKTOP, w.hwnd);
}

// The edges being dragged follow the pointer cell; the others stay; the size never goes below
// the frame's minimum.
void MouseSize(Window& w) {
  const State& s = S();
  const FrameInfo& f = *w.frame;
  const int minCx = SysMetrics().minFrameCx, minCy = SysMetrics().minFrameCy;
  int x0 = f.sizeX0, y0 = f.sizeY0, x1 = f.sizeX1, y1 = f.sizeY1;
  if (f.sizeEdges & kEdgeLeft) x0 = std::min(s.mouseX, x1 - minCx);
  if (f.sizeEdges & kEdgeRight) x1 = std::max(s.mouseX + 1, x0 + minCx);
  if (f.sizeEdges & kEdgeBottom) y0 = std::min(s.mouseY, y1 - minCy);
  if (f.sizeEdges & kEdgeTop) y1 = std::max(s.mouseY + 1, y0 + minCy);
  Place(w, x0, y0, x1 - x0, y1 - y0);
}

void MouseDrag(Window& w) {
  const State& s = S();
  Place(w, s.mouseX - w.frame->dragDx, s.mouseY - w.frame->dragDy, w.cx, w.cy);
}

bool StartKeyboardTracking(HWND hwnd, bool size) {
  Window* w = Find(hwnd);
  if (!w || !w->frame || w->frame->minimized || w->frame->maximized) return false;
  if (size && !Sizable(*w)) return false;
  gKeys = KeyTracking{hwnd, size, w->x, w->y, w->cx, w->cy, w->frame->placement};
  InvalidateWindow(hwnd, false);
  return true;
}

// A frame that went or was hidden meanwhile takes no more keys.
bool KeyboardTracking() {
  Window* w = Find(gKeys.frame);
  return w && IsShown(*w) && !w->frame->minimized && !w->frame->maximized;
}

HWND KeyboardTrackedFrame() { return KeyboardTracking() ? gKeys.frame : 0; }

void EndKeyboardTracking() {
  InvalidateWindow(gKeys.frame, false);
  gKeys.frame = 0;
}

bool TrackingKey(const display::KeyEvent& key) {
  Window* w = Find(gKeys.frame);
  if (!w || !KeyboardTracking()) return false;
  int dx = 0, dy = 0;
  const int stepX = CellsWide(1), stepY = CellsHigh(1);
  switch (key.key) {
    case display::Key::Left: dx = -stepX; break;
    case display::Key::Right: dx = stepX; break;
    case display::Key::Up: dy = stepY; break;
    case display::Key::Down: dy = -stepY; break;
    case display::Key::Enter:
      EndKeyboardTracking();
      return true;
    case display::Key::Esc:
      EndKeyboardTracking();
      Place(*w, gKeys.x, gKeys.y, gKeys.cx, gKeys.cy);
      w->frame->placement = gKeys.placement;
      return true;
    default:
      return true;
  }
  if (!gKeys.size) {
    Place(*w, w->x + dx, w->y + dy, w->cx, w->cy);
    return true;
  }
  // The lower right corner moves; the top left corner stays.
  const int cx = std::max(w->cx + dx, SysMetrics().minFrameCx), cy = std::max(w->cy - dy, SysMetrics().minFrameCy);
  Place(*w, w->x, w->y + w->cy - cy, cx, cy);
  return true;
}

}  // namespace pm
