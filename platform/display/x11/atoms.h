// The atoms the backend speaks with the window manager in, interned once per connection.
#pragma once

// After the display's own headers: Xlib defines None, which they use as a name.
#include <X11/Xlib.h>

namespace display::x11 {

struct Atoms {
  explicit Atoms(Display* d);
  Atom utf8, wmProtocols, wmDelete, wmTakeFocus, wmState, wmName, wmIconName, wmPid, wmIcon,
      motifHints, wmWindowType, typeNormal, typeDialog, typeMenu, netState, stateMaxVert,
      stateMaxHorz, activeWindow, moveResize;
};

}  // namespace display::x11
