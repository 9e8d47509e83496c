// The mouse gestures of tests as a backend's injected events, at points of the screen (x from
// the left, y from the top, in the backend's units): what the user's hand would make.
#pragma once

#include "platform/display/injected.h"

namespace testing_pm {

// The keys held down through a click.
struct Modifiers {
  bool shift = false, ctrl = false;
};

// One event of the left button.
inline void InjectButton(display::InjectedBackend& backend, display::MouseAction action, int x,
                         int y, int clicks = 1, Modifiers held = {}) {
  display::MouseEvent e;
  e.x = x, e.y = y;
  e.button = display::MouseButton::Left;
  e.action = action;
  e.clicks = clicks;
  e.shift = held.shift, e.ctrl = held.ctrl;
  backend.injectMouse(e);
}

// A press and a release at one point; clicks 2 makes the press the second of a double click.
inline void InjectClick(display::InjectedBackend& backend, int x, int y, int clicks = 1,
                        Modifiers held = {}) {
  InjectButton(backend, display::MouseAction::Press, x, y, clicks, held);
  InjectButton(backend, display::MouseAction::Release, x, y, clicks, held);
}

// One notch of the wheel (WheelUp or WheelDown), which has no release.
inline void InjectWheel(display::InjectedBackend& backend, int x, int y,
                        display::MouseButton direction) {
  display::MouseEvent e;
  e.x = x, e.y = y;
  e.button = direction;
  e.action = display::MouseAction::Press;
  backend.injectMouse(e);
}

}  // namespace testing_pm
