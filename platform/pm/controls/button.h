// The button window's state and what changes it, shared by its messages and its input.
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
// Sets the mark, clears the other auto radio buttons of the group and answers the previous
// mark.
USHORT SetCheck(HWND hwnd, ButtonState& state, USHORT check);
// The index of the checked radio button in hwnd's group, -1 when none is.
SHORT CheckIndex(HWND hwnd);
void Paint(HWND hwnd);

}  // namespace pm::controls::button
