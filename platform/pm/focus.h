// Focus and activation: the focus window gets the keys; the top-level window that holds it is
// the active one.
#pragma once

#include "platform/pmwin.h"

namespace pm {

void SetFocusTo(HWND hwnd);
// Menus, pull-downs and the window list hold the focus only while they are open: a frame never
// remembers one as its last focus, and a mode that ends never hands the focus back to one.
bool IsTransientFocus(HWND hwnd);
void FixFocusAfterLoss(HWND preferredTop);

}  // namespace pm
