/*
 * Numbers button presses by comparing each with the last one remembered, in button, place and
 * time.
 */
#include "platform/display/clicks.h"

#include <cstdlib>

namespace display {

void ClickCounter::count(MouseEvent& event, uint32_t ms) {
  if (event.action != MouseAction::Press || event.button == MouseButton::None ||
      event.button == MouseButton::WheelUp || event.button == MouseButton::WheelDown)
    return;
  // Unsigned subtraction keeps the elapsed time right across the clock's wrap.
  const uint32_t elapsed = ms - at_;
  // Requiring clicks_ to be 1 makes quick presses at 0, 100 and 200 ms count 1, 2, 1.
  const bool second = clicks_ == 1 && event.button == button_ && elapsed <= kDoubleClickMs &&
                      std::abs(event.x - x_) <= slop_ && std::abs(event.y - y_) <= slop_;
  event.clicks = second ? 2 : 1;
  button_ = event.button;
  x_ = event.x;
  y_ = event.y;
  clicks_ = event.clicks;
  at_ = ms;
}

}  // namespace display
