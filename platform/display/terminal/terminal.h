// The terminal the program runs in, as the display's backend (ncursesw on /dev/tty).
#pragma once

#include <memory>
#include <string>

#include "platform/display/backend.h"

namespace display {

// Opens the controlling terminal and takes it over; null with the reason in error when there is
// none or its type is unknown. The terminal is given back when the backend is destroyed, at
// exit, and on the signals that end the program.
std::unique_ptr<Backend> OpenTerminal(std::string* error);

// Whether the terminal's locale (set by OpenTerminal) is UTF-8: box drawing and text beyond ASCII are shown as they
// are; otherwise box drawing is drawn in ASCII and other characters the locale lacks as '?'.
bool TerminalUsesUtf8();

}  // namespace display
