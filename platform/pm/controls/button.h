// The button window's state and the parts of it that the messages and the input share.
#pragma once

#include "platform/pm/controls/common.h"
#include "platform/pm/system.h"

namespace pm::controls::button {

// Kept on the button window, destroyed with it.
struct ButtonState : WindowExtra {
  ULONG kind = BS_PUSHBUTTON;
  bool help = false;
  bool isDefault = false;
  USHORT check = 0;
  bool hilite = false;
  bool pressing = false;  // the mouse went down here and has not come up yet
  bool focused = false;
};

ButtonState& StateOf(HWND hwnd);
// A click by the mouse or the keyboard: a push button tells its owner, a check box or radio
// button changes its mark where it does so itself, and the owner hears of it.
void Click(HWND hwnd, bool byMouse);

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1);
bool OnChar(HWND hwnd, const Key& key);

}  // namespace pm::controls::button
