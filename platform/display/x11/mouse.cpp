/*
 * Turns X button numbers and state masks into mouse events. Only button() feeds the click counter;
 * motion() changes nothing and takes the held button from the mask.
 */
#include "platform/display/x11/mouse.h"

#include <X11/X.h>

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
  // This check also guards the table lookup below, where button 1 is entry 0.
  if (number < 1 || number > 5) return std::nullopt;
  MouseEvent event = At(x, y, state);
  event.button = kButtons[number - 1];
  const bool wheel = number >= 4;
  // X reports each wheel step as a press and a release; dropping the release leaves one event per
  // step.
  if (wheel && !press) return std::nullopt;
  event.action = press ? MouseAction::Press : MouseAction::Release;
  // The event must have its button and action before it is counted. X times are 32 bits wide.
  clicks_.count(event, static_cast<uint32_t>(time));
  return event;
}

MouseEvent MouseTranslator::motion(int x, int y, unsigned state) const {
  MouseEvent event = At(x, y, state);
  event.action = MouseAction::Move;
  // With several buttons held, the left one wins, then the middle.
  if (state & Button1Mask) {
    event.button = MouseButton::Left;
  } else if (state & Button2Mask) {
    event.button = MouseButton::Middle;
  } else if (state & Button3Mask) {
    event.button = MouseButton::Right;
  }
  return event;
}

}  // namespace display::x11
