// The message loop of the user-interface thread.
#pragma once

namespace pm {

// A new window system starts with no frame painted and none under way.
void ResetMessageLoop();

}  // namespace pm
