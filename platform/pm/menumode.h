// The menu mode: what the menu bar and its pull-downs share, the windows' state, where a
// pull-down's items lie, and the steps of a menu that is open. While a menu is open it holds the
// focus; the window that had it gets it back.
#pragma once

#include <string>
#include <vector>

#include "platform/pm/look/menu.h"
#include "platform/pm/windows.h"

namespace pm {

struct MenuItem {
  SHORT id = 0;
  USHORT style = MIS_TEXT;
  USHORT attr = 0;
  std::string text;  // "\t" puts the rest at the right edge
  std::vector<MenuItem> submenu;
  bool selectable() const { return !(style & MIS_SEPARATOR) && !(attr & MIA_DISABLED); }
};

// A menu bar's menu or a system menu is open.
bool InMenuMode();
void EndMenuMode();

namespace menus {

struct MenuBar : WindowExtra {
  std::vector<MenuItem> items;
  int hilite = -1;
  bool tracking = false;
  HWND popup = 0;
  HWND savedFocus = 0;
};

struct Popup : WindowExtra {
  std::vector<MenuItem> own;
  std::vector<MenuItem>* items = nullptr;
  HWND frame = 0;      // the frame the menu belongs to
  HWND bar = 0;        // the menu bar that opened it, or 0 for the system menu
  int hilite = -1;
  HWND savedFocus = 0;  // the system menu's: where the focus goes back
  bool pointerWasIn = false;  // the mouse has been over it
};

using look::Span;

// A pull-down's size and where its items lie from its top edge down.
struct PopupLayout {
  int width = 0, height = 0;
  std::vector<Span> rows;
  // The item at a distance from the top edge, or -1.
  int itemAt(int fromTop) const;
};
PopupLayout LayOutPopup(const std::vector<MenuItem>& items);
// What an item shows.
look::MenuItemLook ItemLook(const MenuItem& item, bool hilited);

// The bar whose menu is open, and the open system menu.
extern HWND trackingBar;
extern HWND systemPopup;

MenuBar* BarOf(HWND hwnd);
Popup* PopupOf(HWND hwnd);
HWND FrameOfBar(HWND bar);
void ClosePopup(HWND bar);
void EndTracking(HWND bar);
// A pull-down at x whose top edge is at desktop height top; it takes the focus and the mouse.
HWND CreatePopup(HWND owner, HWND frame, HWND bar, std::vector<MenuItem>* items, std::vector<MenuItem> own,
                 int x, int top);

}  // namespace menus
}  // namespace pm
