// Buttons, wheel and motion of the window system turned into mouse events in pixels, with the
// double clicks the window system leaves to its clients.
#pragma once

#include <optional>

#include "platform/display/backend.h"

namespace display::x11 {

// Two presses of one button within this time and a few pixels of each other make a double
// click.
inline constexpr unsigned long kDoubleClickMs = 400;
inline constexpr int kDoubleClickSlop = 4;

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
  void countClicks(MouseEvent& event, unsigned long time);

  MouseButton last_ = MouseButton::None;
  int lastX_ = 0, lastY_ = 0, lastClicks_ = 0;
  unsigned long lastTime_ = 0;
};

}  // namespace display::x11
