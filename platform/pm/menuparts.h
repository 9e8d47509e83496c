// What the menu bar and its pull-downs share: the windows' state, where their items lie, and the
// steps of a menu that is open.
#pragma once

#include <vector>

#include "platform/pm/core.h"
#include "platform/pm/look/menu.h"
#include "platform/pm/menu.h"

namespace pm::menus {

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

// Where the bar's items lie across a bar of the given width; items from the first button
// separator on stand at the right end.
std::vector<Span> BarSpans(const MenuBar& bar, int width);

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
int MnemonicIndex(const std::vector<MenuItem>& items, char32_t ch);
// Ends the menu and sends the command: WM_COMMAND to the frame's client, WM_SYSCOMMAND to the frame.
void PostCommand(HWND frame, USHORT message, SHORT id, bool mouse);
// True while a window of a menu (or no window) has the focus.
bool MenuHoldsFocus();
void DestroyMenuWindow(HWND hwnd);
void ClosePopup(HWND bar);
void EndTracking(HWND bar);
void OpenPopup(HWND bar, int index);
// The bar's item at x in the bar, or -1.
int BarItemAt(HWND bar, int x);
void BarClick(HWND bar, int x);
void RequestItemHelp(HWND frame, SHORT id);
// A pull-down at x whose top edge is at desktop height top; it takes the focus and the mouse.
HWND CreatePopup(HWND owner, HWND frame, HWND bar, std::vector<MenuItem>* items, std::vector<MenuItem> own,
                 int x, int top);

}  // namespace pm::menus
