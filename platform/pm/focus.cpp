// Focus and activation: the focus window gets the keys; the top-level window that holds it is
// the active one, drawn on top with an active title.
#include "platform/pm/focus.h"

#include <algorithm>

#include "platform/pm/kinds.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

bool Focusable(const Window& w) { return IsShown(w) && InputEnabled(w); }

HWND FirstTabStopOf(const Window& dialog) {
  for (HWND child : dialog.children) {
    Window* c = Find(child);
    if (c && (c->style & WS_TABSTOP) && Focusable(*c)) return child;
  }
  return 0;
}

}  // namespace

bool IsTransientFocus(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && (w->popup || w->className == WC_MENU || w->className == kWindowListClass);
}

namespace {

// A frame passes the focus on: to the window that had it last, to its client, or (dialogs) to
// the first tab stop. A minimized frame keeps it itself.
HWND FocusTargetOf(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->frame || w->frame->minimized) return hwnd;
  FrameInfo& f = *w->frame;
  if (f.lastFocus && f.lastFocus != hwnd && IsAncestor(hwnd, f.lastFocus)) {
    if (Window* last = Find(f.lastFocus); last && Focusable(*last)) return f.lastFocus;
  }
  if (f.client && Find(f.client)) return f.client;
  if (f.dialog) {
    if (HWND first = FirstTabStopOf(*w)) return first;
  }
  return hwnd;
}

// In a dialog the focused push button is drawn as the default one, else the template's default.
void FollowFocusDefault(HWND focus) {
  Window* f = Find(focus);
  Window* dialog = f ? Find(f->parent) : nullptr;
  if (!dialog || !dialog->frame || !dialog->frame->dialog) return;
  HWND target = IsPushButton(*f) ? focus : 0;
  if (!target) {
    for (HWND child : dialog->children) {
      Window* c = Find(child);
      if (c && IsPushButton(*c) && (c->style & BS_DEFAULT)) {
        target = child;
        break;
      }
    }
  }
  HWND& shown = dialog->frame->emphasized;
  if (target == shown) return;
  const HWND old = shown;
  shown = target;
  if (old && Find(old)) WinSendMsg(old, BM_SETDEFAULT, MPFROMSHORT(FALSE), MPVOID);
  if (target) WinSendMsg(target, BM_SETDEFAULT, MPFROMSHORT(TRUE), MPVOID);
}

}  // namespace

void SetFocusTo(HWND hwnd) {
  State& s = S();
  if (hwnd == HWND_DESKTOP) hwnd = 0;
  if (hwnd && !Find(hwnd)) return;
  if (hwnd) hwnd = FocusTargetOf(hwnd);
  const HWND oldFocus = s.focus;
  const HWND newTop = hwnd ? TopLevelOf(hwnd) : 0;
  if (hwnd == oldFocus && newTop == s.active) return;

  if (oldFocus != hwnd && Find(oldFocus)) {
    s.focus = hwnd;
    WinSendMsg(oldFocus, WM_SETFOCUS, MPFROMHWND(hwnd), MPFROMSHORT(FALSE));
    if (s.focus != hwnd) return;  // the window that lost the focus moved it elsewhere
  }
  s.focus = hwnd;
  // The caret stands in the focus window: the next frame shows it there, even when no window
  // repaints.
  if (hwnd != oldFocus) s.screenDirty = true;
  if (newTop != s.active) {
    const HWND oldActive = s.active;
    s.active = newTop;
    if (Find(oldActive)) {
      InvalidateWindow(oldActive, false);
      WinSendMsg(oldActive, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(newTop));
    }
    if (Window* top = Find(newTop)) {
      BringToTop(newTop);
      InvalidateWindow(newTop, false);
      WinSendMsg(top->hwnd, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(oldActive));
    }
  }
  if (s.focus != hwnd) return;
  if (Window* top = Find(newTop); top && top->frame && !IsTransientFocus(hwnd)) top->frame->lastFocus = hwnd;
  if (hwnd && hwnd != oldFocus) {
    WinSendMsg(hwnd, WM_SETFOCUS, MPFROMHWND(oldFocus), MPFROMSHORT(TRUE));
    if (s.focus == hwnd) FollowFocusDefault(hwnd);
  }
}

// After the window with the focus or the activation was destroyed or hidden: the preferred
// top-level window (the owner's) takes them, else the topmost one that can.
void FixFocusAfterLoss(HWND preferredTop) {
  State& s = S();
  auto lost = [](HWND h) {
    Window* w = Find(h);
    return h && (!w || !IsShown(*w));
  };
  if (!lost(s.focus) && !lost(s.active)) return;
  if (!Find(s.focus)) s.focus = 0;
  if (!Find(s.active)) s.active = 0;
  HWND next = 0;
  if (Window* t = Find(preferredTop); t && t->parent == HWND_DESKTOP && IsShown(*t) && InputEnabled(*t)) {
    next = preferredTop;
  }
  if (!next) {
    for (HWND h : Desktop().children) {
      Window* t = Find(h);
      if (t && !t->popup && IsShown(*t) && InputEnabled(*t)) {
        next = h;
        break;
      }
    }
  }
  SetFocusTo(next);
}

}  // namespace pm

using namespace pm;

BOOL WinSetFocus(HWND, HWND hwndSetFocus) {
  if (hwndSetFocus && hwndSetFocus != HWND_DESKTOP && !Find(hwndSetFocus)) return FALSE;
  SetFocusTo(hwndSetFocus);
  return TRUE;
}

HWND WinQueryFocus(HWND, BOOL) { return S().focus; }

HWND WinQueryActiveWindow(HWND, BOOL) { return S().active; }

BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  SetFocusTo(TopLevelOf(hwnd));
  return TRUE;
}

BOOL WinSetCapture(HWND, HWND hwnd) {
  if (hwnd && hwnd != HWND_DESKTOP && !Find(hwnd)) return FALSE;
  S().capture = hwnd == HWND_DESKTOP ? 0 : hwnd;
  return TRUE;
}

BOOL WinCreateCursor(HWND hwnd, SHORT x, SHORT y) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->cursor = true;
  w->cursorX = x;
  w->cursorY = y;
  S().screenDirty = true;
  return TRUE;
}

BOOL WinDestroyCursor(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  w->cursor = false;
  S().screenDirty = true;
  return TRUE;
}
