// Windows come and go: classes, creation with WM_CREATE, destruction with WM_DESTROY to the
// window and then its children, the windows it owns going first.
#include "platform/pm/create.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/pm/focus.h"
#include "platform/pm/placement.h"
#include "platform/pm/send.h"
#include "platform/pm/windows.h"

namespace pm {

// Each root copies its procedure from the class table here, so its class must be registered
// beforehand; otherwise proc stays null, and a later registration does not reach it.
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

namespace {

// WM_DESTROY goes out while the window and its children are still in the table, so the procedure
// can still query them. The children follow, each in the same way, and only then is the window
// itself unlinked.
void DestroyTree(HWND hwnd) {
  WinSendMsg(hwnd, WM_DESTROY, MPVOID, MPVOID);
  // The handler may have destroyed the window itself, so it is looked up again.
  Window* w = Find(hwnd);
  if (!w) return;
  // A copy, because each child erases itself from its parent's list as it goes.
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
  // Several handles share a slot of recent (handle modulo its size), so it is cleared only if it
  // holds this window; left alone, it would point to freed memory.
  if (Window*& recent = s.recent[hwnd % s.recent.size()]; recent == w) recent = nullptr;
  MarkInvalid(*w, false);
  s.windows.erase(hwnd);
}

}  // namespace

}  // namespace pm

using namespace pm;

BOOL WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle, USHORT cbWindowData) {
  if (!S().initialized || !pszClassName || !*pszClassName || !pfnWndProc) return FALSE;
  // Registering a name again replaces its entry, but existing windows keep the procedure they
  // copied at creation.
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
  // The window enters the table and its parent's list before WM_CREATE, so that its procedure can
  // already use the handle.
  s.windows.emplace(hwnd, std::move(owned));
  if (MessageQueue* q = QueueObject()) q->addLive(hwnd);
  Window& p = *Find(hwndParent);
  p.children.push_back(hwnd);
  ++s.treeVersion;
  Restack(*Find(hwnd), hwndInsertBehind == 0 ? HWND_TOP : hwndInsertBehind);
  NotePlacement(*Find(hwnd), false);

  // A nonzero answer refuses the creation. The window then goes the normal way, so it gets
  // WM_DESTROY too.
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
  // Area, visibility and the owner's top-level window are read now, since w is gone once the tree
  // is destroyed.
  const Rect area = ScreenRect(*w);
  const bool shown = IsShown(*w);
  const HWND ownerTop = TopLevelOf(w->owner);
  // Windows owned by this one (its dialogs and menus) go with it.
  std::vector<HWND> owned;
  // Handles are collected first because destroying a window erases it from the map being walked.
  // An owner below hwnd counts as well, so a dialog owned by one of its child windows also goes.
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
