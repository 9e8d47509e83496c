// Position, size, z-order, visibility and enable state; minimized and maximized frames.
#include <algorithm>

#include "platform/pm/focus.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/placement.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

// Goes up before each use, so the first frame minimized gets 1 and a later one always a higher
// number; restoring a frame gives no number back.
unsigned gMinimizeCount = 0;

// Applies the frame's state change; returns the rectangle the frame takes now.
void ApplyFrameState(Window& w, USHORT fs, SHORT x, SHORT y, SHORT cx, SHORT cy) {
  FrameInfo& f = *w.frame;
  const bool special = f.minimized || f.maximized;
  // Only a normal frame's rectangle is worth saving. When a maximized frame is minimized, the
  // rectangle from before it was maximized stays in place, so a restore never brings back the
  // full-screen size.
  auto saveRestore = [&] {
    if (special) return;
    f.restoreX = w.x, f.restoreY = w.y, f.restoreCx = w.cx, f.restoreCy = w.cy;
  };
  // At most one change of state happens per call. A request for the state already held fails its
  // test and falls through to the next one.
  if ((fs & SWP_MINIMIZE) && !f.minimized) {
    saveRestore();
    f.minimized = true;
    f.maximized = false;
    f.minimizeOrder = ++gMinimizeCount;
  } else if ((fs & SWP_MAXIMIZE) && !f.maximized) {
    saveRestore();
    f.maximized = true;
    f.minimized = false;
  } else if ((fs & SWP_RESTORE) && special) {
    // Both flags go at once: a frame maximized and then minimized comes back normal, not
    // maximized.
    f.minimized = f.maximized = false;
    w.x = f.restoreX, w.y = f.restoreY, w.cx = f.restoreCx, w.cy = f.restoreCy;
  }
  const bool nowSpecial = f.minimized || f.maximized;
  // Runs after the state change, so a move given along with SWP_RESTORE overrides the saved
  // position. On a frame that is still maximized, a move to (5, 3) only sets restoreX to 5 and
  // restoreY to 3, and takes effect at the next restore.
  if (fs & SWP_MOVE) (nowSpecial ? f.restoreX : w.x) = x, (nowSpecial ? f.restoreY : w.y) = y;
  if (fs & SWP_SIZE) {
    (nowSpecial ? f.restoreCx : w.cx) = std::max<int>(cx, 0);
    (nowSpecial ? f.restoreCy : w.cy) = std::max<int>(cy, 0);
  }
  if (f.maximized) PlaceMaximized(w);
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, SHORT x, SHORT y, SHORT cx, SHORT cy, USHORT fs) {
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP) return FALSE;
  // The old area, size and state are read before anything changes; the repaint decisions further
  // down compare against them.
  const Rect oldArea = ScreenRect(*w);
  const bool wasShown = IsShown(*w);
  const int oldCx = w->cx, oldCy = w->cy;
  const bool oldMinimized = w->frame && w->frame->minimized, oldMaximized = w->frame && w->frame->maximized;
  if (w->frame) {
    ApplyFrameState(*w, fs, x, y, cx, cy);
    // Where it was asked to go, before it is kept on this screen.
    if (fs & (SWP_MOVE | SWP_SIZE)) NotePlacement(*w, UserIsPlacing());
    if (fs & (SWP_MOVE | SWP_SIZE | SWP_RESTORE)) KeepReachable(*w, UserIsPlacing());
  } else {
    if (fs & SWP_MOVE) w->x = x, w->y = y;
    if (fs & SWP_SIZE) w->cx = std::max<int>(cx, 0), w->cy = std::max<int>(cy, 0);
  }
  if (fs & SWP_ZORDER) Restack(*w, hwndInsertBehind);
  if (fs & SWP_SHOW) w->style |= WS_VISIBLE;
  // Tested after SWP_SHOW, so with both flags given the window ends up hidden.
  if (fs & SWP_HIDE) w->style &= ~WS_VISIBLE;
  LayoutIcons();
  w = Find(hwnd);
  if (w->frame) LayoutFrame(hwnd);
  // Only a real change of size is announced, with the old size in mp1 and the new one in mp2; a
  // pure move sends nothing from here.
  if (w->cx != oldCx || w->cy != oldCy) {
    WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(oldCx, oldCy), MPFROM2SHORT(w->cx, w->cy));
  }
  // The WM_SIZE handler may have destroyed the window, so the earlier pointer can't be used. The
  // positioning itself was done, hence TRUE.
  w = Find(hwnd);
  if (!w) return TRUE;
  // In pixels a top-level window has a surface of its own: what it leaves uncovers no other
  // window, and moved at its size and state it shows the same.
  const bool ownSurface = WindowsOwnSurfaces() && w->parent == HWND_DESKTOP;
  // Position is left out on purpose: a window with its own surface that only moved compares as the
  // same and isn't repainted.
  const bool same = w->cx == oldCx && w->cy == oldCy && (w->frame && w->frame->minimized) == oldMinimized &&
                    (w->frame && w->frame->maximized) == oldMaximized;
  if (ownSurface) S().screenDirty = true;  // the backend is told the new place at the next present
  if (wasShown && !ownSurface) InvalidateArea(oldArea);
  if (IsShown(*w) && !(ownSurface && wasShown && same)) InvalidateWindow(hwnd, true);
  // Comes after the style bits are set, so SWP_SHOW with SWP_ACTIVATE works in one call, while
  // activating a hidden window does nothing.
  if ((fs & SWP_ACTIVATE) && IsShown(*w)) SetFocusTo(TopLevelOf(hwnd));
  // A minimized frame keeps the focus itself, as its icon.
  if (w->frame && w->frame->minimized && S().focus != hwnd && IsAncestor(hwnd, S().focus)) SetFocusTo(hwnd);
  if (fs & SWP_HIDE) FixFocusAfterLoss(TopLevelOf(w->owner));
  return TRUE;
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP) return FALSE;
  const bool show = fShow != FALSE;
  // Asking for the visibility the window already has succeeds without a message or a repaint.
  if (((w->style & WS_VISIBLE) != 0) == show) return TRUE;
  const Rect area = ScreenRect(*w);
  const bool wasShown = IsShown(*w);
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(show), MPVOID);
  // The WM_SHOW handler may destroy the window; nothing after this may run without it.
  if (!Find(hwnd)) return TRUE;
  if (show) InvalidateWindow(hwnd, true);
  else if (wasShown) InvalidateArea(area);
  if (!show) FixFocusAfterLoss(TopLevelOf(Find(hwnd)->owner));
  RepaintIfDue();
  return TRUE;
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP) return FALSE;
  const bool enable = fEnable != FALSE;
  // The style bit holds the opposite of the argument, so enabled means WS_DISABLED is clear.
  if (((w->style & WS_DISABLED) == 0) == enable) return TRUE;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(enable), MPVOID);
  InvalidateWindow(hwnd, true);
  RepaintIfDue();
  return TRUE;
}

// Converts the points in place, dialog units to window units or back, by the current look's scale
// alone; the window handle plays no part. A count of zero succeeds and changes nothing.
BOOL WinMapDlgPoints(HWND, PPOINTL prgwptl, USHORT cwpt, BOOL fCalcWindowCoords) {
  if (!prgwptl) return FALSE;
  for (USHORT i = 0; i < cwpt; ++i) {
    POINTL& p = prgwptl[i];
    if (fCalcWindowCoords) {
      p.x = look::Current().unitsToX(p.x);
      p.y = look::Current().unitsToY(p.y);
    } else {
      p.x = look::Current().xToUnits(p.x);
      p.y = look::Current().yToUnits(p.y);
    }
  }
  return TRUE;
}
