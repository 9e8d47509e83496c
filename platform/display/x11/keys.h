// Key presses of the window system turned into the key events the terminal delivers: the same
// keys with their modifiers, and Alt pressed and released alone.
#pragma once

#include <optional>

#include "platform/display/backend.h"

namespace display::x11 {

// Whether the symbol names a key of its own (Enter, Tab, an arrow, F1, ...) rather than a
// character: such a key stays a key even where it types a character (Enter a newline).
bool IsKeySymbolKey(unsigned long sym);

// Symbols are X key symbols (KeySym), state the event's modifier mask.
class KeyTranslator {
 public:
  // A key press: sym as XLookupString resolved it for the modifier state, base the key's
  // unshifted symbol (F-keys stay F-keys under Ctrl+Alt). Null for modifier keys themselves
  // and keys the window system has no use for.
  std::optional<KeyEvent> press(unsigned long sym, unsigned long base, unsigned state);
  // A key release: Alt released with nothing pressed since it went down is Alt alone.
  std::optional<KeyEvent> release(unsigned long base);
  // Something else came between Alt's press and release (a mouse button, the focus going
  // elsewhere): it is no longer Alt alone.
  void interrupt() { altAlone_ = false; }

 private:
  bool altAlone_ = false;
};

}  // namespace display::x11
