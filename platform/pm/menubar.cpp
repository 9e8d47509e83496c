// The menu bar of a frame: its items, how it is drawn, and the keys and clicks that work it.
#include "platform/pm/menubar.h"

#include <algorithm>

#include "platform/pm/focus.h"
#include "platform/pm/helphook.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/windows.h"

namespace pm {
namespace menus {
namespace {

// Builds the item tree from the template array, recursing once for each nested submenu. Texts are
// copied into strings, and a null array or a zero count gives an empty list.
std::vector<MenuItem> ItemsFrom(const MENUITEMTEMPLATE* items, USHORT count) {
  std::vector<MenuItem> out;
  for (USHORT i = 0; items && i < count; ++i) {
    const MENUITEMTEMPLATE& t = items[i];
    MenuItem item;
    item.id = t.id;
    item.style = t.afStyle;
    item.attr = t.afAttribute;
    item.text = t.pszText ? t.pszText : "";
    // An entry with neither text nor MIS_TEXT becomes a separator, which painting, mnemonics and
    // selection then treat as not choosable.
    if (!t.pszText && !(t.afStyle & MIS_TEXT)) item.style |= MIS_SEPARATOR;
    if (t.pSubmenu && t.cSubmenu) {
      item.style |= MIS_SUBMENU;
      item.submenu = ItemsFrom(t.pSubmenu, t.cSubmenu);
    }
    out.push_back(std::move(item));
  }
  return out;
}

// Depth first, an item before its own submenu, so the first of duplicate ids wins. The result
// points into the vector and is valid only while that vector is not resized.
MenuItem* FindItem(std::vector<MenuItem>& items, SHORT id, bool deep) {
  for (MenuItem& item : items) {
    if (item.id == id) return &item;
    if (deep && !item.submenu.empty()) {
      if (MenuItem* found = FindItem(item.submenu, id, true)) return found;
    }
  }
  return nullptr;
}

// Lays the items out in two groups and returns one span per item, under the same index. Painting,
// hit testing and pull-down placement all use it, so they agree on where an item lies.
std::vector<Span> BarSpans(const MenuBar& bar, int width) {
  const look::Look& look = look::Current();
  const int inset = look.menuBarInset();
  // One cell of padding on either side of the text belongs to the item, so a click there hits it
  // too.
  const auto length = [&look](const MenuItem& item) { return look.textWidth(item.text, true) + 2 * CellsWide(1); };
  std::vector<Span> spans(bar.items.size());
  size_t split = bar.items.size();
  for (size_t i = 0; i < bar.items.size(); ++i) {
    if (bar.items[i].style & MIS_BUTTONSEPARATOR) {
      split = i;
      break;
    }
  }
  int x = inset;
  for (size_t i = 0; i < split; ++i) {
    spans[i] = {x, length(bar.items[i])};
    x += spans[i].length;
  }
  int rightWidth = 0;
  for (size_t i = split; i < bar.items.size(); ++i) rightWidth += length(bar.items[i]);
  // The right group ends at the inset unless the left group already reaches further. With width
  // 80, inset 1 and a right group of 8 it starts at 71; with width 20 and a left group ending at
  // 18 it starts at 18.
  x = std::max(x, width - inset - rightWidth);
  for (size_t i = split; i < bar.items.size(); ++i) {
    spans[i] = {x, length(bar.items[i])};
    x += spans[i].length;
  }
  return spans;
}

}  // namespace

// Only a to z are folded to upper case before comparing. Disabled items still match, so callers
// test selectable() themselves; of items sharing a mnemonic the first wins.
int MnemonicIndex(const std::vector<MenuItem>& items, char32_t ch) {
  if (ch >= U'a' && ch <= U'z') ch = ch - U'a' + U'A';
  for (size_t i = 0; i < items.size(); ++i) {
    if (!(items[i].style & MIS_SEPARATOR) && MnemonicOf(items[i].text) == ch) return static_cast<int>(i);
  }
  return -1;
}

// Posts rather than sends, so the command is handled after the menu code has returned. WM_COMMAND
// falls back to the frame when there is no client window.
void PostCommand(HWND frame, USHORT message, SHORT id, bool mouse) {
  Window* f = Find(frame);
  if (!f) return;
  HWND target = frame;
  if (message == WM_COMMAND && f->frame && Find(f->frame->client)) target = f->frame->client;
  WinPostMsg(target, message, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, mouse));
}

void StartTracking(HWND bar, int hilite) {
  MenuBar* b = BarOf(bar);
  if (!b) return;
  // The focus is saved only on entry; later calls just move the highlight. Saving again would
  // replace the window to return to with the menu's own. A transient focus is stored as 0, which
  // makes EndTracking fall back to the frame.
  if (!b->tracking) {
    const HWND focus = S().focus;
    b->savedFocus = IsTransientFocus(focus) ? 0 : focus;
    b->tracking = true;
    trackingBar = bar;
  }
  b->hilite = hilite;
  InvalidateWindow(bar, false);
  SetFocusTo(bar);
}

// Chooses the item: a submenu opens, a command ends the menu and goes to the client.
void ActivateBarItem(HWND bar, int index, bool mouse) {
  MenuBar* b = BarOf(bar);
  if (!b || index < 0 || index >= static_cast<int>(b->items.size())) return;
  const MenuItem& item = b->items[index];
  b->hilite = index;
  InvalidateWindow(bar, false);
  // A disabled item keeps the highlight and the menu stays open; BarClick ends it afterwards for
  // the mouse.
  if (!item.selectable()) return;
  if (!item.submenu.empty()) {
    OpenPopup(bar, index);
    return;
  }
  // The id and frame are read before EndTracking, which sends focus changes and hands the focus
  // back before the command is posted.
  const SHORT id = item.id;
  const HWND frame = FrameOfBar(bar);
  EndTracking(bar);
  PostCommand(frame, WM_COMMAND, id, mouse);
}

// The index must be valid for the bar's items, as it is not checked here.
void OpenPopup(HWND bar, int index) {
  MenuBar* b = BarOf(bar);
  Window* w = Find(bar);
  if (!b || !w) return;
  ClosePopup(bar);
  const std::vector<Span> spans = BarSpans(*b, w->cx);
  const Rect r = ScreenRect(*w);
  b->hilite = index;
  InvalidateWindow(bar, false);
  // The pull-down gets a pointer to the bar's own submenu, not a copy, so the bar's items must
  // outlive it. The bar's y0 becomes its top edge, since CreatePopup subtracts the height from it.
  const HWND popup = CreatePopup(bar, FrameOfBar(bar), bar, &b->items[index].submenu, {}, r.x0 + spans[index].at, r.y0);
  // Creating the pull-down moves the focus and so runs window procedures; the bar is looked up
  // again in case it has gone.
  if (MenuBar* again = BarOf(bar)) again->popup = popup;
}

// Help for a menu item: the menu ends first, so that the help window takes the focus from
// the window the menu had it from, and gives it back there.
void RequestItemHelp(HWND frame, SHORT id) {
  EndMenuMode();
  RequestHelp(HelpRequest{frame, WinQueryWindowUShort(frame, QWS_ID), static_cast<USHORT>(id)});
}

namespace {

void PaintBar(HWND hwnd) {
  Window* w = Find(hwnd);
  MenuBar* b = BarOf(hwnd);
  if (!w || !b) return;
  look::MenuBarLook bar;
  for (size_t i = 0; i < b->items.size(); ++i) {
    bar.items.push_back(ItemLook(b->items[i], b->tracking && static_cast<int>(i) == b->hilite));
  }
  bar.spans = BarSpans(*b, w->cx);
  look::Current().paintMenuBar(hwnd, bar);
  if (const auto caret = look::Current().menuBarCaret(bar)) {
    WinCreateCursor(hwnd, static_cast<SHORT>(caret->x), static_cast<SHORT>(caret->y));
  }
}

// True means the key is used. While tracking, unknown keys are swallowed as well, because
// WinDispatchMsg would otherwise pass them on to the owner.
bool BarKey(HWND hwnd, USHORT flags, USHORT ch, USHORT vk) {
  MenuBar* b = BarOf(hwnd);
  if (!b || !b->tracking) return false;
  const int n = static_cast<int>(b->items.size());
  if (n == 0) {
    EndTracking(hwnd);
    return true;
  }
  if (flags & KC_VIRTUALKEY) {
    switch (vk) {
      case VK_LEFT:
      case VK_RIGHT:
        // Wraps at both ends: with 5 items, left from 0 gives (-1 % 5 + 5) % 5 = 4, and right from
        // 4 gives 0. The empty bar was handled above, so n is not zero.
        b->hilite = ((b->hilite + (vk == VK_LEFT ? -1 : 1)) % n + n) % n;
        InvalidateWindow(hwnd, false);
        return true;
      case VK_NEWLINE:
      case VK_ENTER:
      case VK_DOWN:
        ActivateBarItem(hwnd, b->hilite, false);
        return true;
      case VK_ESC:
      case VK_F10:
        EndTracking(hwnd);
        return true;
      case VK_F1:
        if (b->hilite >= 0) RequestItemHelp(FrameOfBar(hwnd), b->items[b->hilite].id);
        return true;
      default:
        return true;
    }
  }
  if ((flags & KC_CHAR) && ch > U' ') {
    const int index = MnemonicIndex(b->items, ch);
    if (index >= 0) ActivateBarItem(hwnd, index, false);
  }
  return true;
}

}  // namespace

int BarItemAt(HWND hwnd, int x) {
  Window* w = Find(hwnd);
  MenuBar* b = BarOf(hwnd);
  if (!w || !b) return -1;
  const std::vector<Span> spans = BarSpans(*b, w->cx);
  for (size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].contains(x)) return static_cast<int>(i);
  }
  return -1;
}

void BarClick(HWND hwnd, int x) {
  MenuBar* b = BarOf(hwnd);
  if (!b) return;
  const int index = BarItemAt(hwnd, x);
  if (index < 0) {
    if (b->tracking) EndTracking(hwnd);
    return;
  }
  // Clicking the item whose pull-down is open closes the menu. This must come before
  // StartTracking, which would set the highlight to index.
  if (b->tracking && b->popup && b->hilite == index) {
    EndTracking(hwnd);
    return;
  }
  StartTracking(hwnd, index);
  ActivateBarItem(hwnd, index, true);
  // A click on a disabled item or separator leaves nothing open, so the menu ends; from the
  // keyboard the highlight would stay.
  if (MenuBar* again = BarOf(hwnd); again && again->tracking && !again->popup &&
                                    !again->items[index].selectable()) {
    EndTracking(hwnd);
  }
}

}  // namespace menus

using namespace menus;

namespace {

std::vector<MenuItem> MenuFromTemplate(const MENUTEMPLATE* tmpl) {
  return tmpl ? ItemsFrom(tmpl->pItems, tmpl->cItems) : std::vector<MenuItem>{};
}

}  // namespace

bool StartMenuMode(HWND frame, char32_t mnemonic) {
  Window* f = Find(frame);
  if (!f || !f->frame || f->frame->minimized) return false;
  const HWND bar = f->frame->menu;
  MenuBar* b = BarOf(bar);
  if (!b || b->items.empty()) return false;
  if (mnemonic == 0) {
    StartTracking(bar, 0);
    return true;
  }
  const int index = MnemonicIndex(b->items, mnemonic);
  if (index < 0) return false;
  // The mnemonic of a disabled item counts as used, though no menu opens.
  if (!b->items[index].selectable()) return true;
  StartTracking(bar, index);
  ActivateBarItem(bar, index, false);
  return true;
}

MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE: {
      auto bar = std::make_unique<MenuBar>();
      bar->items = MenuFromTemplate(static_cast<const MENUTEMPLATE*>(PVOIDFROMMP(mp1)));
      SetWindowExtra(hwnd, std::move(bar));
      return 0;
    }
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, 0, nullptr);
      PaintBar(hwnd);
      WinEndPaint(hps);
      return 0;
    }
    case WM_CHAR:
      return MRFROMLONG(BarKey(hwnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)));
    case WM_BUTTON1DOWN:
      // The cast keeps the sign of x, so a position left of the bar stays negative and hits no
      // item.
      BarClick(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      if (!SHORT1FROMMP(mp2)) {
        // The focus went elsewhere (not to the bar's own pull-down): the menu ends.
        MenuBar* b = BarOf(hwnd);
        Window* target = Find(HWNDFROMMP(mp1));
        // Tested through the owner, since b->popup is still 0 while CreatePopup gives the new
        // pull-down the focus.
        const bool ownPullDown = target && target->popup && target->owner == hwnd;
        if (b && b->tracking && !ownPullDown) EndTracking(hwnd);
      }
      return 0;
    case MM_SETITEMATTR:
    case MM_QUERYITEMATTR: {
      MenuBar* b = BarOf(hwnd);
      if (!b) return 0;
      MenuItem* item = FindItem(b->items, static_cast<SHORT>(SHORT1FROMMP(mp1)), SHORT2FROMMP(mp1) != 0);
      if (!item) return 0;
      const USHORT mask = SHORT1FROMMP(mp2);
      if (msg == MM_QUERYITEMATTR) return MRFROMSHORT(item->attr & mask);
      // Only bits in the mask change: attributes 0101 with mask 0100 and value 0000 become 0001.
      item->attr = static_cast<USHORT>((item->attr & ~mask) | (SHORT2FROMMP(mp2) & mask));
      InvalidateWindow(hwnd, false);
      // An open pull-down shows these same items, so it is repainted too.
      if (b->popup) InvalidateWindow(b->popup, false);
      RepaintIfDue();
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
