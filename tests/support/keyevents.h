// Key events as tests expect them from a backend: a special key, or a character, with its
// modifiers.
#pragma once

#include "platform/display/backend.h"

namespace testing_keys {

inline display::KeyEvent K(display::Key key, bool shift = false, bool ctrl = false,
                           bool alt = false) {
  display::KeyEvent k;
  k.key = key;
  k.shift = shift;
  k.ctrl = ctrl;
  k.alt = alt;
  return k;
}

inline display::KeyEvent C(char32_t ch, bool ctrl = false, bool alt = false) {
  display::KeyEvent k = K(display::Key::Char, false, ctrl, alt);
  k.ch = ch;
  return k;
}

}  // namespace testing_keys
