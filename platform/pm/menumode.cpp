// The menu mode: the open menu bar or system menu, the pull-down windows it opens, and every way
// out of it. The menu bar and the pull-downs both work through these steps.
#include "platform/pm/menumode.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/pm/focus.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"

namespace pm {
namespace menus {

HWND trackingBar = 0;
HWND systemPopup = 0;

MenuBar* BarOf(HWND hwnd) { return dynamic_cast<MenuBar*>(GetWindowExtra(hwnd)); }
Popup* PopupOf(HWND hwnd) { return dynamic_cast<Popup*>(GetWindowExtra(hwnd)); }

HWND FrameOfBar(HWND bar) {
  Window* w = Find(bar);
  return w ? w->parent : 0;
}

look::MenuItemLook ItemLook(const MenuItem& item, bool hilited) {
  look::MenuItemLook l;
  l.text = item.text;
  l.hilited = hilited;
  l.enabled = !(item.attr & MIA_DISABLED);
  l.checked = (item.attr & MIA_CHECKED) != 0;
  l.separator = (item.style & MIS_SEPARATOR) != 0;
  return l;
}

namespace {

// True while a window of a menu (or no window) has the focus.
bool MenuHoldsFocus() {
  const HWND focus = S().focus;
  return !Find(focus) || IsTransientFocus(focus);
}

void DestroyMenuWindow(HWND hwnd) {
  if (!Find(hwnd)) return;
  if (S().capture == hwnd) WinSetCapture(HWND_DESKTOP, 0);
  WinDestroyWindow(hwnd);
}

}  // namespace

// The pull-down closes and the bar keeps the menu. The focus moves before the window goes, so
// that it never falls to the client in between.
void ClosePopup(HWND bar) {
  MenuBar* b = BarOf(bar);
  if (!b || !b->popup) return;
  const HWND popup = b->popup;
  b->popup = 0;
  if (b->tracking && MenuHoldsFocus()) SetFocusTo(bar);
  DestroyMenuWindow(popup);
}

// Every way out of the bar's menu ends here. While the menu still holds the focus it goes back
// to the window that had it before; when it has gone elsewhere (a click, the help window) it
// stays there.
void EndTracking(HWND bar) {
  MenuBar* b = BarOf(bar);
  if (!b) return;
  const HWND saved = b->savedFocus, popup = b->popup;
  b->tracking = false;
  b->hilite = -1;
  b->savedFocus = 0;
  b->popup = 0;
  if (trackingBar == bar) trackingBar = 0;
  InvalidateWindow(bar, false);
  if (MenuHoldsFocus()) SetFocusTo(Find(saved) && !IsTransientFocus(saved) ? saved : FrameOfBar(bar));
  DestroyMenuWindow(popup);
}

int PopupLayout::itemAt(int fromTop) const {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].contains(fromTop)) return static_cast<int>(i);
  }
  return -1;
}

PopupLayout LayOutPopup(const std::vector<MenuItem>& items) {
  const SystemMetrics& m = SysMetrics();
  PopupLayout layout;
  int top = m.menuBorder;
  for (const MenuItem& item : items) {
    const int height = (item.style & MIS_SEPARATOR) ? m.menuSeparatorHeight : m.menuItemHeight;
    layout.rows.push_back({top, height});
    top += height;
  }
  layout.height = top + m.menuBorder;
  std::vector<look::MenuItemLook> looks;
  for (const MenuItem& item : items) looks.push_back(ItemLook(item, false));
  layout.width = look::Current().pullDownWidth(looks);
  return layout;
}

HWND CreatePopup(HWND owner, HWND frame, HWND bar, std::vector<MenuItem>* items, std::vector<MenuItem> own,
                 int x, int top) {
  auto popup = std::make_unique<Popup>();
  popup->own = std::move(own);
  popup->items = items ? items : &popup->own;
  popup->frame = frame;
  popup->bar = bar;
  popup->savedFocus = IsTransientFocus(S().focus) ? 0 : S().focus;
  const PopupLayout layout = LayOutPopup(*popup->items);
  const int width = layout.width, height = layout.height;
  const int screenW = ScreenWidth();
  x = std::clamp(x, 0, std::max(0, screenW - width));
  int y = std::clamp(top - height, 0, std::max(0, ScreenHeight() - height));
  for (size_t i = 0; i < popup->items->size(); ++i) {
    if ((*popup->items)[i].selectable()) {
      popup->hilite = static_cast<int>(i);
      break;
    }
  }
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, kPopupClass, nullptr, WS_CLIPSIBLINGS, static_cast<SHORT>(x),
                                    static_cast<SHORT>(y), static_cast<SHORT>(width), static_cast<SHORT>(height),
                                    owner, HWND_TOP, 0, nullptr, nullptr);
  if (!hwnd) return 0;
  Find(hwnd)->popup = true;
  SetWindowExtra(hwnd, std::move(popup));
  WinShowWindow(hwnd, TRUE);
  WinSetCapture(HWND_DESKTOP, hwnd);
  SetFocusTo(hwnd);
  return hwnd;
}

}  // namespace menus

using namespace menus;

bool InMenuMode() { return Find(trackingBar) || Find(systemPopup); }

void EndMenuMode() {
  if (Find(trackingBar)) EndTracking(trackingBar);
  trackingBar = 0;
  const HWND popup = systemPopup;
  systemPopup = 0;
  Popup* pop = PopupOf(popup);
  if (!pop) return;
  const HWND saved = pop->savedFocus, frame = pop->frame;
  if (MenuHoldsFocus()) SetFocusTo(Find(saved) ? saved : frame);
  DestroyMenuWindow(popup);
}

}  // namespace pm
