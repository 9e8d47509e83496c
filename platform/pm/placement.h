// Where top-level frames stand on the screen, and where they go when it changes size.
#pragma once

#include "platform/pm/windows.h"

namespace pm {

// A top-level frame's title bar stays on the screen: moved back as far as it takes to show as
// much of the frame as fits, or (while the user moves it) just enough to keep part of its
// title bar on the screen.
void KeepReachable(Window& frame, bool userMoving);
// While one lives, the frames placed are being moved by the user.
struct UserPlacement {
  UserPlacement();
  ~UserPlacement();
  UserPlacement(const UserPlacement&) = delete;
  UserPlacement& operator=(const UserPlacement&) = delete;
};
bool UserIsPlacing();
// Notes where the program or the user has just placed a top-level frame (its restore place
// while it is minimized or maximized), so that a change of the screen's size keeps it.
void NotePlacement(Window& frame, bool byUser);
// After the screen changed size: every top-level frame placed again by its placement, owners
// before the windows they own; a maximized one fills the screen again.
void PlaceFramesAgain();

}  // namespace pm
