// The menu bar of a frame (WC_MENU, FID_MENU): its items, and the keys and clicks that work it.
#pragma once

#include <vector>

#include "platform/pm/menumode.h"

namespace pm {

// Opens the frame's menu bar, at the item of the mnemonic (0: the first); false when it has none.
bool StartMenuMode(HWND frame, char32_t mnemonic);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

namespace menus {

// Where the bar's items lie across a bar of the given width; items from the first button
// separator on stand at the right end.
int MnemonicIndex(const std::vector<MenuItem>& items, char32_t ch);
// Ends the menu and sends the command: WM_COMMAND to the frame's client, WM_SYSCOMMAND to the frame.
void PostCommand(HWND frame, USHORT message, SHORT id, bool mouse);
void OpenPopup(HWND bar, int index);
// The bar's item at x in the bar, or -1.
int BarItemAt(HWND bar, int x);
void BarClick(HWND bar, int x);
void RequestItemHelp(HWND frame, SHORT id);

}  // namespace menus
}  // namespace pm
