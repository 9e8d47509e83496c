// Menus: the menu bar of a frame (WC_MENU, FID_MENU) and its items. While a menu is open it
// holds the focus; the window that had it gets it back.
#pragma once

#include <string>
#include <vector>

#include "platform/pm/system.h"
#include "platform/pmwin.h"

namespace pm {

struct MenuItem {
  SHORT id = 0;
  USHORT style = MIS_TEXT;
  USHORT attr = 0;
  std::string text;  // "\t" puts the rest at the right edge
  std::vector<MenuItem> submenu;
  bool selectable() const { return !(style & MIS_SEPARATOR) && !(attr & MIA_DISABLED); }
};

std::vector<MenuItem> MenuFromTemplate(const MENUTEMPLATE* tmpl);
// Opens the frame's menu bar, at the item of the mnemonic (0: the first); false when it has none.
bool StartMenuMode(HWND frame, char32_t mnemonic);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
