// Menus: the menu bar of a frame (WC_MENU, FID_MENU) and the pull-downs it opens, and the
// system menu. While a menu is open it holds the focus; the window that had it gets it back.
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
// A menu bar's menu or a system menu is open.
bool InMenuMode();
void EndMenuMode();

}  // namespace pm
