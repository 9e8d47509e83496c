// The window tree: the table of windows, their relations, z-order and invalid state, window
// extras, and the queries of them.
#include "platform/pm/windows.h"

#include <algorithm>
#include <string>

#include "platform/pm/metrics.h"

namespace pm {

State& S() {
  static State state;
  return state;
}

namespace {

// Looks first in a slot chosen by the handle modulo 64. Handles 0x10000 and 0x10040 share slot 0
// and displace each other, so the handle is compared before the slot is believed. A failed lookup
// leaves the slot as it was.
Window* FindIn(State& s, HWND hwnd) {
  Window*& recent = s.recent[hwnd % s.recent.size()];
  if (recent != nullptr && recent->hwnd == hwnd) return recent;
  auto it = s.windows.find(hwnd);
  if (it == s.windows.end()) return nullptr;
  // The table holds the windows through unique_ptr, so their addresses stay the same when it grows
  // and the slot can keep a plain pointer.
  recent = it->second.get();
  return recent;
}

}  // namespace

Window* Find(HWND hwnd) { return FindIn(S(), hwnd); }

// The desktop must exist: there is no null test, so call this only between the creation of the
// roots and the clearing of the table.
Window& Desktop() { return *Find(HWND_DESKTOP); }

// Rectangles that don't meet give an inverted result, which empty() recognises: x 0 to 5 with x 8
// to 10 gives x0 8 and x1 5. overlaps() relies on this.
Rect Rect::intersect(const Rect& o) const {
  return Rect{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Adds up the positions of the ancestors below the desktop: a child at 2, 3 in a frame at 10, 20
// starts at 12, 23.
Rect ScreenRect(const Window& w) {
  int x = w.x, y = w.y;
  for (Window* p = Find(w.parent); p && p->hwnd != HWND_DESKTOP; p = Find(p->parent)) {
    x += p->x;
    y += p->y;
  }
  return Rect{x, y, x + w.cx, y + w.cy};
}

// The walk must reach the desktop, so windows under another root never count as shown. A minimized
// frame hides what is inside it but can itself be shown.
bool IsShown(const Window& w) {
  if (w.hwnd == HWND_DESKTOP) return true;
  if (!(w.style & WS_VISIBLE)) return false;
  for (Window* p = Find(w.parent); p; p = Find(p->parent)) {
    if (p->hwnd == HWND_DESKTOP) return true;
    if (!(p->style & WS_VISIBLE)) return false;
    if (p->frame && p->frame->minimized) return false;
  }
  return false;
}

HWND TopLevelOf(HWND hwnd) {
  // A popup leads on to its owner, whose top-level window may be a popup too. The limit of 64
  // steps ends the walk if the owners form a circle.
  for (int guard = 0; guard < 64; ++guard) {
    Window* w = Find(hwnd);
    if (!w || hwnd == HWND_DESKTOP) return 0;
    while (w && w->parent != HWND_DESKTOP) w = Find(w->parent);
    if (!w) return 0;
    if (!w->popup || !w->owner) return w->hwnd;
    hwnd = w->owner;
  }
  return 0;
}

// A window counts as its own ancestor.
bool IsAncestor(HWND ancestor, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
    if (w->hwnd == ancestor) return true;
  }
  return false;
}

bool InputEnabled(const Window& w) {
  for (const Window* p = &w; p && p->hwnd != HWND_DESKTOP; p = Find(p->parent)) {
    if (p->style & WS_DISABLED) return false;
  }
  return true;
}

void MarkInvalid(Window& w, bool invalid) {
  // The count must change only when the flag does: counting a window twice would leave
  // invalidCount above zero after all were painted.
  if (w.invalid == invalid) return;
  w.invalid = invalid;
  if (invalid) {
    ++S().invalidCount;
  } else {
    --S().invalidCount;
  }
}

// Hidden windows are marked as well, unlike in InvalidateArea, so invalidCount can be above zero
// with nothing to paint on the screen.
void InvalidateWindow(HWND hwnd, bool children) {
  Window* w = Find(hwnd);
  if (!w) return;
  MarkInvalid(*w, true);
  if (!children) return;
  for (HWND child : w->children) InvalidateWindow(child, true);
}

namespace {

void InvalidateAreaIn(Window& w, const Rect& area) {
  // A window that is hidden or misses the area ends the descent, so its children aren't looked at.
  if (!IsShown(w)) return;
  if (w.hwnd != HWND_DESKTOP && !ScreenRect(w).overlaps(area)) return;
  MarkInvalid(w, true);
  for (HWND child : w.children) {
    if (Window* c = Find(child)) InvalidateAreaIn(*c, area);
  }
}

}  // namespace

void InvalidateArea(const Rect& area) { InvalidateAreaIn(Desktop(), area); }

void Restack(Window& w, HWND insertBehind) {
  Window* parent = Find(w.parent);
  if (!parent) return;
  auto& kids = parent->children;
  // The order matters to WinWindowFromID too, which returns the topmost of several children with
  // the same id.
  ++S().treeVersion;
  kids.erase(std::remove(kids.begin(), kids.end(), w.hwnd), kids.end());
  if (insertBehind == HWND_BOTTOM) {
    kids.push_back(w.hwnd);
  } else {
    auto at = std::find(kids.begin(), kids.end(), insertBehind);
    // The window is already out of the list when the place is sought. With A, B, C from the top,
    // putting C behind A gives A, C, B. An insertBehind that is no sibling puts the window in
    // front, as BringToTop does with HWND_TOP.
    kids.insert(at == kids.end() ? kids.begin() : at + 1, w.hwnd);
  }
  // On the desktop the backend keeps the top-level windows in this order too.
  if (w.parent == HWND_DESKTOP) S().screenDirty = true;
}

namespace {

// Follows the chain of owners: if C is owned by B and B by A, the first step finds B, the second
// A, so C counts as owned by A. The step limit guards against a circle.
bool OwnedBy(HWND hwnd, HWND topLevel) {
  for (int guard = 0; guard < 64; ++guard) {
    Window* w = Find(hwnd);
    if (!w || !w->owner) return false;
    if (TopLevelOf(w->owner) == topLevel && w->owner != hwnd) return true;
    hwnd = TopLevelOf(w->owner);
  }
  return false;
}

}  // namespace

// Brings the window to the top and its owned windows (dialogs, menus) above it again.
void BringToTop(HWND topLevel) {
  Window* w = Find(topLevel);
  if (!w || w->parent != HWND_DESKTOP) return;
  auto& kids = Desktop().children;
  // Collected before the restacking, which changes the list that kids refers to.
  std::vector<HWND> owned;
  for (HWND h : kids) {
    if (h != topLevel && OwnedBy(h, topLevel)) owned.push_back(h);
  }
  const bool alreadyTop = !kids.empty() && kids.front() == topLevel && owned.empty();
  if (alreadyTop) return;
  Restack(*w, HWND_TOP);
  // Runs from the lowest owned window to the topmost, so they keep their order among themselves:
  // X, D1, D2, A becomes D1, D2, A, X when A is brought up.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (Window* o = Find(*it)) Restack(*o, HWND_TOP);
  }
  InvalidateWindow(topLevel, true);
  for (HWND h : owned) InvalidateWindow(h, true);
}

// Takes ownership and destroys any earlier extra of the window. If the window is unknown, the new
// extra is destroyed on return.
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra) {
  if (Window* w = Find(hwnd)) w->extra = std::move(extra);
}

// The window keeps the ownership; the pointer is good until the window goes or gets another extra.
WindowExtra* GetWindowExtra(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->extra.get() : nullptr;
}

int ScreenWidth() { return WindowsOwnSurfaces() ? S().pixelWidth : S().screen.width(); }
int ScreenHeight() { return WindowsOwnSurfaces() ? S().pixelHeight : S().screen.height(); }

}  // namespace pm

using namespace pm;

BOOL WinIsWindow(HAB, HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

// Searches direct children only. Different pairs of parent and id can share a slot, so both are
// compared along with the version. A search that finds nothing isn't remembered.
HWND WinWindowFromID(HWND hwndParent, USHORT id) {
  State& s = S();
  State::IdHit& hit = s.byId[(hwndParent * 31u + id) % s.byId.size()];
  // The child is returned without being looked up, so any change to a children list or an id must
  // raise treeVersion, or a destroyed window could be returned.
  if (hit.version == s.treeVersion && hit.parent == hwndParent && hit.id == id) return hit.child;
  Window* parent = FindIn(s, hwndParent);
  if (!parent) return 0;
  for (HWND child : parent->children) {
    Window* c = FindIn(s, child);
    if (c && c->id == id) {
      hit = {hwndParent, id, child, s.treeVersion};
      return child;
    }
  }
  return 0;
}

HWND WinQueryWindow(HWND hwnd, SHORT cmd, BOOL) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (cmd == QW_OWNER) return w->owner;
  if (cmd == QW_PARENT) return w->parent;
  if (cmd == QW_TOP || cmd == QW_BOTTOM) {
    if (w->children.empty()) return 0;
    return cmd == QW_TOP ? w->children.front() : w->children.back();
  }
  Window* parent = Find(w->parent);
  if (!parent) return 0;
  auto& kids = parent->children;
  auto it = std::find(kids.begin(), kids.end(), hwnd);
  // Children are listed from the top, so the next window is the one below and the previous the one
  // above; 0 at either end.
  if (cmd == QW_NEXT) return it + 1 < kids.end() ? *(it + 1) : 0;
  if (cmd == QW_PREV) return it != kids.begin() ? *(it - 1) : 0;
  return 0;
}

BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  Window* w = Find(hwnd);
  if (!w || !pswp) return FALSE;
  USHORT fs = 0;
  if (w->style & WS_VISIBLE) fs |= SWP_SHOW;
  if (w->frame && w->frame->minimized) fs |= SWP_MINIMIZE;
  if (w->frame && w->frame->maximized) fs |= SWP_MAXIMIZE;
  *pswp = SWP{fs, static_cast<SHORT>(w->cy), static_cast<SHORT>(w->cx), static_cast<SHORT>(w->y),
              static_cast<SHORT>(w->x), 0, hwnd};
  return TRUE;
}

// In the window's own coordinates, so the lower left corner is 0, 0 wherever the window stands.
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest) {
  Window* w = Find(hwnd);
  if (!w || !prclDest) return FALSE;
  *prclDest = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && IsShown(*w) ? TRUE : FALSE;
}

// Looks at the window's own style only: a control in a disabled frame still counts as enabled
// here, while InputEnabled says no. WinIsWindowVisible does take the ancestors into account.
BOOL WinIsWindowEnabled(HWND hwnd) {
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}
