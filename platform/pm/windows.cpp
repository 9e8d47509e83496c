// The window tree: creation and destruction, relations, z-order, words and text.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pm/controls.h"
#include "platform/pm/core.h"
#include "platform/pm/metrics.h"
#include "platform/pm/queue.h"

namespace pm {

State& S() {
  static State state;
  return state;
}

namespace {

Window* FindIn(State& s, HWND hwnd) {
  Window*& recent = s.recent[hwnd % s.recent.size()];
  if (recent != nullptr && recent->hwnd == hwnd) return recent;
  auto it = s.windows.find(hwnd);
  if (it == s.windows.end()) return nullptr;
  recent = it->second.get();
  return recent;
}

}  // namespace

Window* Find(HWND hwnd) { return FindIn(S(), hwnd); }

void CreateRoots() {
  State& s = S();
  for (HWND hwnd : {HWND_DESKTOP, HWND_OBJECT}) {
    auto w = std::make_unique<Window>();
    w->hwnd = hwnd;
    w->className = hwnd == HWND_DESKTOP ? kDesktopClass : kObjectClass;
    w->style = hwnd == HWND_DESKTOP ? static_cast<ULONG>(WS_VISIBLE) : 0u;
    w->cx = ScreenWidth();
    w->cy = ScreenHeight();
    auto cls = s.classes.find(w->className);
    w->proc = cls != s.classes.end() ? cls->second.proc : nullptr;
    MarkInvalid(*w, true);
    s.windows.emplace(hwnd, std::move(w));
    if (MessageQueue* q = QueueObject()) q->addLive(hwnd);
  }
}

Window& Desktop() { return *Find(HWND_DESKTOP); }

Rect Rect::intersect(const Rect& o) const {
  return Rect{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Rect ScreenRect(const Window& w) {
  int x = w.x, y = w.y;
  for (Window* p = Find(w.parent); p && p->hwnd != HWND_DESKTOP; p = Find(p->parent)) {
    x += p->x;
    y += p->y;
  }
  return Rect{x, y, x + w.cx, y + w.cy};
}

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
  if (w.invalid == invalid) return;
  w.invalid = invalid;
  if (invalid) {
    ++S().invalidCount;
  } else {
    --S().invalidCount;
  }
}

void InvalidateWindow(HWND hwnd, bool children) {
  Window* w = Find(hwnd);
  if (!w) return;
  MarkInvalid(*w, true);
  if (!children) return;
  for (HWND child : w->children) InvalidateWindow(child, true);
}

namespace {

void InvalidateAreaIn(Window& w, const Rect& area) {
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
  ++S().treeVersion;
  kids.erase(std::remove(kids.begin(), kids.end(), w.hwnd), kids.end());
  if (insertBehind == HWND_BOTTOM) {
    kids.push_back(w.hwnd);
  } else {
    auto at = std::find(kids.begin(), kids.end(), insertBehind);
    kids.insert(at == kids.end() ? kids.begin() : at + 1, w.hwnd);
  }
  // On the desktop the backend keeps the top-level windows in this order too.
  if (w.parent == HWND_DESKTOP) S().screenDirty = true;
}

namespace {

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
  std::vector<HWND> owned;
  for (HWND h : kids) {
    if (h != topLevel && OwnedBy(h, topLevel)) owned.push_back(h);
  }
  const bool alreadyTop = !kids.empty() && kids.front() == topLevel && owned.empty();
  if (alreadyTop) return;
  Restack(*w, HWND_TOP);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (Window* o = Find(*it)) Restack(*o, HWND_TOP);
  }
  InvalidateWindow(topLevel, true);
  for (HWND h : owned) InvalidateWindow(h, true);
}

void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra) {
  if (Window* w = Find(hwnd)) w->extra = std::move(extra);
}

WindowExtra* GetWindowExtra(HWND hwnd) {
  Window* w = Find(hwnd);
  return w ? w->extra.get() : nullptr;
}

int ScreenWidth() { return WindowsOwnSurfaces() ? S().pixelWidth : S().screen.width(); }
int ScreenHeight() { return WindowsOwnSurfaces() ? S().pixelHeight : S().screen.height(); }

namespace {

void DestroyTree(HWND hwnd) {
  WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND child : kids) DestroyTree(child);
  State& s = S();
  if (s.capture == hwnd) s.capture = 0;
  if (MessageQueue* q = QueueObject()) q->removeLive(hwnd);
  ++s.treeVersion;
  if (Window* parent = Find(w->parent)) {
    auto& pk = parent->children;
    pk.erase(std::remove(pk.begin(), pk.end(), hwnd), pk.end());
  }
  if (Window*& recent = s.recent[hwnd % s.recent.size()]; recent == w) recent = nullptr;
  MarkInvalid(*w, false);
  s.windows.erase(hwnd);
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, USHORT cbWindowData) {
  if (!S().initialized || !pszClassName || !*pszClassName || !pfnWndProc) return FALSE;
  S().classes[pszClassName] = WindowClass{pfnWndProc, flStyle, cbWindowData};
  return TRUE;
}

HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, SHORT x, SHORT y,
                     SHORT cx, SHORT cy, HWND hwndOwner, HWND hwndInsertBehind, USHORT id,
                     PVOID pCtlData, PVOID) {
  State& s = S();
  if (!s.initialized || !pszClass) return 0;
  if (hwndParent == 0) hwndParent = HWND_DESKTOP;
  Window* parent = Find(hwndParent);
  if (!parent) return 0;
  auto cls = s.classes.find(pszClass);
  if (cls == s.classes.end()) return 0;
  if (hwndOwner && hwndOwner != HWND_DESKTOP && !Find(hwndOwner)) return 0;

  auto owned = std::make_unique<Window>();
  Window& w = *owned;
  w.hwnd = s.nextHandle++;
  w.className = pszClass;
  w.proc = cls->second.proc;
  w.parent = hwndParent;
  w.owner = hwndOwner == HWND_DESKTOP ? 0 : hwndOwner;
  w.style = flStyle;
  w.id = id;
  w.text = pszName ? pszName : "";
  w.x = x, w.y = y, w.cx = std::max<int>(cx, 0), w.cy = std::max<int>(cy, 0);
  w.words.assign(cls->second.cbData, 0);
  if (w.className == WC_FRAME) w.frame = std::make_unique<FrameInfo>();
  const HWND hwnd = w.hwnd;
  s.windows.emplace(hwnd, std::move(owned));
  if (MessageQueue* q = QueueObject()) q->addLive(hwnd);
  Window& p = *Find(hwndParent);
  p.children.push_back(hwnd);
  ++s.treeVersion;
  Restack(*Find(hwnd), hwndInsertBehind == 0 ? HWND_TOP : hwndInsertBehind);
  NotePlacement(*Find(hwnd), false);

  if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPVOID)) {
    WinDestroyWindow(hwnd);
    return 0;
  }
  if (Window* created = Find(hwnd); created && (created->style & WS_VISIBLE)) {
    InvalidateWindow(hwnd, true);
  }
  return Find(hwnd) ? hwnd : 0;
}

BOOL WinDestroyWindow(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return FALSE;
  const Rect area = ScreenRect(*w);
  const bool shown = IsShown(*w);
  const HWND ownerTop = TopLevelOf(w->owner);
  // Windows owned by this one (its dialogs and menus) go with it.
  std::vector<HWND> owned;
  for (auto& [h, other] : S().windows) {
    if (other->parent == HWND_DESKTOP && other->owner && h != hwnd &&
        (other->owner == hwnd || IsAncestor(hwnd, other->owner))) {
      owned.push_back(h);
    }
  }
  for (HWND h : owned) WinDestroyWindow(h);
  DestroyTree(hwnd);
  if (shown) InvalidateArea(area);
  FixFocusAfterLoss(ownerTop);
  return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) { return Find(hwnd) ? TRUE : FALSE; }

HWND WinWindowFromID(HWND hwndParent, USHORT id) {
  State& s = S();
  State::IdHit& hit = s.byId[(hwndParent * 31u + id) % s.byId.size()];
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
  if (cmd == QW_NEXT) return it + 1 < kids.end() ? *(it + 1) : 0;
  if (cmd == QW_PREV) return it != kids.begin() ? *(it - 1) : 0;
  return 0;
}
