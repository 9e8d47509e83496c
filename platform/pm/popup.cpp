// Pull-down menus: the bar's submenus and the system menu of a frame.
#include "platform/pm/popup.h"

#include <algorithm>

#include "platform/pm/framegeometry.h"
#include "platform/pm/look/look.h"
#include "platform/pm/menubar.h"
#include "platform/pm/menumode.h"
#include "platform/pm/metrics.h"
#include "platform/pm/windows.h"

namespace pm {
namespace menus {
namespace {

// Draws from the items as they stand, with rows from the same LayOutPopup that PopupMouse asks for
// the item under the pointer, so what is seen and what is hit agree.
void PaintPopup(HWND hwnd) {
  Window* w = Find(hwnd);
  Popup* pop = PopupOf(hwnd);
  if (!w || !pop) return;
  look::PullDownLook menu;
  for (size_t i = 0; i < pop->items->size(); ++i) {
    menu.items.push_back(ItemLook((*pop->items)[i], static_cast<int>(i) == pop->hilite));
  }
  menu.rows = LayOutPopup(*pop->items).rows;
  look::Current().paintPullDown(hwnd, menu);
  if (const auto caret = look::Current().pullDownCaret(menu, w->cy)) {
    WinCreateCursor(hwnd, static_cast<SHORT>(caret->x), static_cast<SHORT>(caret->y));
  }
}

// Tries the items one step further each time, wrapping at both ends, until one is not a separator.
// With 5 items, the highlight on 0 and step -1, k = 1 gives 4; if that is a separator, k = 2 gives
// 3. Adding n before the second remainder keeps a negative index in range. Disabled items do take
// the highlight; ChoosePopupItem is what refuses them. An empty list leaves the highlight alone.
void MovePopupHilite(Popup& pop, int step) {
  const int n = static_cast<int>(pop.items->size());
  for (int k = 1; k <= n; ++k) {
    const int i = ((pop.hilite + step * k) % n + n) % n;
    if (!((*pop.items)[i].style & MIS_SEPARATOR)) {
      pop.hilite = i;
      return;
    }
  }
}

// Ends the menu and posts the item's command to the frame. A popup without a bar is the system
// menu, whose items go out as WM_SYSCOMMAND. A disabled item or a separator leaves the menu open.
void ChoosePopupItem(HWND hwnd, int index, bool mouse) {
  Popup* pop = PopupOf(hwnd);
  if (!pop || index < 0 || index >= static_cast<int>(pop->items->size())) return;
  const MenuItem& item = (*pop->items)[index];
  if (!item.selectable()) return;
  // Copied out before the menu ends, because pop and item must not be relied on once its windows
  // are being closed.
  const SHORT id = item.id;
  const HWND frame = pop->frame, bar = pop->bar;
  if (bar) {
    EndTracking(bar);
    PostCommand(frame, WM_COMMAND, id, mouse);
  } else {
    EndMenuMode();
    PostCommand(frame, WM_SYSCOMMAND, id, mouse);
  }
}

// While the popup exists each key counts as handled, even one that does nothing, so none gets
// through to the program behind the menu.
bool PopupKey(HWND hwnd, USHORT flags, USHORT ch, USHORT vk) {
  Popup* pop = PopupOf(hwnd);
  if (!pop) return false;
  const HWND bar = pop->bar;
  if (flags & KC_VIRTUALKEY) {
    switch (vk) {
      case VK_UP:
      case VK_DOWN:
        MovePopupHilite(*pop, vk == VK_UP ? -1 : 1);
        InvalidateWindow(hwnd, false);
        return true;
      case VK_NEWLINE:
      case VK_ENTER:
        ChoosePopupItem(hwnd, pop->hilite, false);
        return true;
      case VK_ESC:
        // A pull-down closes alone and menu mode goes on in its bar; the system menu has no bar to
        // go back to, so the mode ends.
        if (bar) ClosePopup(bar);
        else EndMenuMode();
        return true;
      case VK_LEFT:
      case VK_RIGHT:
        // Goes to the neighbour on the bar, wrapping: with 4 items and the highlight on 3, right
        // gives 4 % 4 = 0. A neighbour that cannot open a pull-down only takes the highlight, and
        // the present pull-down closes.
        if (MenuBar* b = BarOf(bar)) {
          const int n = static_cast<int>(b->items.size());
          const int next = ((b->hilite + (vk == VK_LEFT ? -1 : 1)) % n + n) % n;
          if (b->items[next].selectable() && !b->items[next].submenu.empty()) {
            OpenPopup(bar, next);
          } else {
            ClosePopup(bar);
            b->hilite = next;
            InvalidateWindow(bar, false);
          }
        }
        return true;
      case VK_F1:
        if (pop->hilite >= 0) RequestItemHelp(pop->frame, (*pop->items)[pop->hilite].id);
        return true;
      case VK_F10:
        EndMenuMode();
        return true;
      default:
        break;
    }
  }
  // Blanks and control characters are not looked up as mnemonics.
  if ((flags & KC_CHAR) && ch > U' ') {
    const int index = MnemonicIndex(*pop->items, ch);
    if (index >= 0) ChoosePopupItem(hwnd, index, false);
  }
  return true;
}

// The bar under a point of the desktop, and the point in the bar's own units.
struct BarPoint {
  HWND bar = 0;
  int x = 0;
};
// Takes a point of the desktop and gives its x counted from the bar's left edge. A bar of 0 in the
// result means the point is not on the bar.
BarPoint OnBar(HWND bar, int sx, int sy) {
  Window* bw = Find(bar);
  if (!bw || !ScreenRect(*bw).contains(sx, sy)) return {};
  return {bar, sx - ScreenRect(*bw).x0};
}

// The pointer moved onto another of the bar's pull-downs: that one opens instead.
void FollowOnBar(const BarPoint& at) {
  // The item already highlighted is passed over; otherwise each small move along it would open its
  // pull-down afresh.
  MenuBar* b = BarOf(at.bar);
  const int index = BarItemAt(at.bar, at.x);
  if (!b || index < 0 || index == b->hilite) return;
  const MenuItem& item = b->items[index];
  if (item.selectable() && !item.submenu.empty()) OpenPopup(at.bar, index);
}

// Takes x and y in the popup's own units, y counted up from the bottom edge. The bar is another
// window, so the test for it uses the pointer's place on the desktop instead.
void PopupMouse(HWND hwnd, USHORT msg, int x, int y) {
  Window* w = Find(hwnd);
  Popup* pop = PopupOf(hwnd);
  if (!w || !pop) return;
  const bool inside = x >= 0 && x < w->cx && y >= 0 && y < w->cy;
  // Rows of the layout count down from the top: in a popup 10 high, y = 9 is row 0 and y = 0 is
  // row 9.
  const int index = inside ? LayOutPopup(*pop->items).itemAt(w->cy - 1 - y) : -1;
  const bool onItem = index >= 0;
  const BarPoint onBar = inside ? BarPoint{} : OnBar(pop->bar, S().mouseX, S().mouseY);
  if (inside) pop->pointerWasIn = true;
  if (msg == WM_MOUSEMOVE) {
    if (onBar.bar) {
      FollowOnBar(onBar);
    } else if (onItem && !((*pop->items)[index].style & MIS_SEPARATOR) && pop->hilite != index) {
      pop->hilite = index;
      InvalidateWindow(hwnd, false);
    }
    return;
  }
  if (msg == WM_BUTTON1DOWN && !inside) {
    // A press outside: on the bar it works the bar, anywhere else it ends the menu.
    if (onBar.bar) BarClick(onBar.bar, onBar.x);
    else EndMenuMode();
    return;
  }
  if (msg != WM_BUTTON1UP) return;
  // A drag that ends off the menu and off its bar gives the menu up. The system menu opens on a
  // press on the frame's button, whose release must leave it open: it goes only once the mouse
  // has been over it.
  if (onItem) ChoosePopupItem(hwnd, index, true);
  else if (!inside && !onBar.bar && (pop->bar || pop->pointerWasIn)) EndMenuMode();
}

}  // namespace
}  // namespace menus

using namespace menus;

// Opens the system menu if the frame was created with one, after ending whatever menu was open.
// Which items are enabled is settled here, from the frame's state at this moment.
void OpenSystemMenu(HWND frame) {
  Window* f = Find(frame);
  if (!f || !f->frame || !(f->frame->createFlags & FCF_SYSMENU)) return;
  EndMenuMode();
  // Looked up again, since ending the menu mode works on windows and the earlier pointer may not
  // outlast it.
  f = Find(frame);
  const FrameInfo& fi = *f->frame;
  // Restore is enabled just when the frame is minimized or maximized, and moving and sizing just
  // when it is neither.
  const bool special = fi.minimized || fi.maximized;
  auto item = [](SHORT id, const char* text, bool enabled) {
    MenuItem m;
    m.id = id;
    m.text = text;
    m.attr = enabled ? 0 : MIA_DISABLED;
    return m;
  };
  MenuItem separator;
  separator.style = MIS_SEPARATOR;
  const bool sizable = (fi.createFlags & FCF_SIZEBORDER) && !special;
  std::vector<MenuItem> items = {
      item(SC_RESTORE, "~Restore\tAlt+F5", special),
      item(SC_MOVE, "~Move\tAlt+F7", !special),
      item(SC_SIZE, "~Size\tAlt+F8", sizable),
      item(SC_MINIMIZE, "Mi~nimize\tAlt+F9", (fi.createFlags & FCF_MINBUTTON) && !fi.minimized),
      item(SC_MAXIMIZE, "Ma~ximize\tAlt+F10", (fi.createFlags & FCF_MAXBUTTON) && !fi.maximized),
      separator,
      item(SC_CLOSE, "~Close\tAlt+F4", true),
      separator,
      item(SC_TASKMANAGER, "~Window List\tCtrl+Esc", true),
  };
  // The menu hangs from the lower edge of the title bar, or one text line below the frame's top
  // when there is no title bar. For an icon it stands on top instead: with the icon's upper edge
  // at 3 and a menu 12 high, top is 15.
  const Rect r = ScreenRect(*f);
  const Rect title = TitleBarRect(*f);
  int top = title.empty() ? r.y1 - CellsHigh(1) : r.y0 + title.y0;
  if (fi.minimized) top = r.y1 + LayOutPopup(items).height;
  // Remembered so that the window procedure knows the system menu when it loses the focus.
  systemPopup = CreatePopup(frame, frame, 0, nullptr, std::move(items), r.x0, top);
}

MRESULT PopupWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, 0, nullptr);
      PaintPopup(hwnd);
      WinEndPaint(hps);
      return 0;
    }
    case WM_CHAR:
      return MRFROMLONG(PopupKey(hwnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      // The casts to SHORT keep the sign: a point left of or below the popup must arrive negative
      // for PopupMouse to see it as outside.
      PopupMouse(hwnd, msg, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      if (!SHORT1FROMMP(mp2)) {
        // The focus left the menu (not for its bar or another pull-down of it): the menu ends.
        Popup* pop = PopupOf(hwnd);
        const HWND to = HWNDFROMMP(mp1);
        const bool withinMenu = pop && pop->bar && (to == pop->bar || (Find(to) && Find(to)->owner == pop->bar));
        // Only the menu now in use may end the mode; a pull-down of a bar no longer tracked loses
        // the focus without effect.
        if (pop && !withinMenu && (hwnd == systemPopup || pop->bar == trackingBar)) EndMenuMode();
      }
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
