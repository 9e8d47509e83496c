// Windows come and go.
#pragma once

namespace pm {

// The desktop and the object window, the roots of every window of a new window system.
void CreateRoots();

}  // namespace pm
