// Buttons, wheel and motion of the window system turned into mouse events in pixels, with the
// double clicks the window system leaves to its clients.
#pragma once

#include <optional>

#include "platform/display/backend.h"
#include "platform/display/clicks.h"

namespace display::x11 {

// States are the events' modifier and button masks, times the server's (X Time).
class MouseTranslator {
 public:
  // A press or release of X button number (1 to 3 the buttons, 4 and 5 the wheel) at (x, y),
  // at the server's time in milliseconds. Null for buttons the window system has no use for
  // and for the wheel's releases.
  std::optional<MouseEvent> button(bool press, unsigned number, int x, int y, unsigned state,
                                   unsigned long time);
  // The pointer moved to (x, y); the held button, if any, goes with it.
  MouseEvent motion(int x, int y, unsigned state) const;

 private:
  ClickCounter clicks_{kDoubleClickSlopPixels};
};

}  // namespace display::x11
