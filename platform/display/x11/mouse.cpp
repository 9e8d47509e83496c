/*
 * Builds mouse events from X button and pointer reports. Both paths take position and modifiers
 * from At; button then adds the button and action and hands presses other than the wheel's to
 * countClicks, which compares them with the press before. Motion neither reads nor changes that
 * click state.
 */
#include "platform/display/x11/mouse.h"

#include <X11/X.h>

#include <cstdlib>

namespace display::x11 {
namespace {

MouseEvent At(int x, int y, unsigned state) {
  MouseEvent event;
  event.x = x;
  event.y = y;
  event.shift = state & ShiftMask;
  event.ctrl = state & ControlMask;
  event.alt = state & Mod1Mask;
  return event;
}

}  // namespace

std::optional<MouseEvent> MouseTranslator::button(bool press, unsigned number, int x, int y,
                                                  unsigned state, unsigned long time) {
  constexpr MouseButton kButtons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                      MouseButton::WheelUp, MouseButton::WheelDown};
  if (number < 1 || number > 5) return std::nullopt;
  MouseEvent event = At(x, y, state);
  event.button = kButtons[number - 1];
  const bool wheel = number >= 4;
  // X sends a wheel step as a press and a release, so dropping the release counts it once.
  if (wheel && !press) return std::nullopt;
  event.action = press ? MouseAction::Press : MouseAction::Release;
  if (press && !wheel) countClicks(event, time);
  return event;
}

MouseEvent MouseTranslator::motion(int x, int y, unsigned state) const {
  MouseEvent event = At(x, y, state);
  event.action = MouseAction::Move;
  // With several buttons held, left wins over middle and middle over right.
  if (state & Button1Mask) {
    event.button = MouseButton::Left;
  } else if (state & Button2Mask) {
    event.button = MouseButton::Middle;
  } else if (state & Button3Mask) {
    event.button = MouseButton::Right;
  }
  return event;
}

void MouseTranslator::countClicks(MouseEvent& event, unsigned long time) {
  // Server time is a 32-bit millisecond count that wraps; the difference still holds.
  const unsigned long elapsed = (time - lastTime_) & 0xffffffffUL;
  // Requiring a previous count of 1 makes a third quick press start over: 1, 2, 1.
  const bool second = lastClicks_ == 1 && event.button == last_ && elapsed <= kDoubleClickMs &&
                      std::abs(event.x - lastX_) <= kDoubleClickSlop &&
                      std::abs(event.y - lastY_) <= kDoubleClickSlop;
  event.clicks = second ? 2 : 1;
  last_ = event.button;
  lastX_ = event.x;
  lastY_ = event.y;
  lastClicks_ = event.clicks;
  lastTime_ = time;
}

}  // namespace display::x11
