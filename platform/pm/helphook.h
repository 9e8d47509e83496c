// How the window system hands help requests to the help services: F1, help-style push buttons
// (WM_HELP reaching default processing) and the help commands go through one hook.
#pragma once

#include <functional>

#include "platform/pmwin.h"

namespace pm {

struct HelpRequest {
  HWND hwndActive;  // the active frame or dialog
  USHORT idWindow;  // its window id (QWS_ID): the help table's key
  USHORT idItem;    // the focused control or highlighted menu item, 0 when none
};

// The hook returns true when it showed help. One hook at a time; an empty one removes it.
void SetHelpHook(std::function<bool(const HelpRequest&)> hook);
bool RequestHelp(const HelpRequest& request);

}  // namespace pm
