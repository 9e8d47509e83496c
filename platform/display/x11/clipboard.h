// The X selections of the window: Kesto owns CLIPBOARD and PRIMARY for the text it copied and
// answers other programs' requests for it (TARGETS, UTF8_STRING, STRING, TEXT) for as long as
// it runs and keeps them; a paste asks the owner of a selection for its text, whole or in
// increments, and hands it over once it has come.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/display/backend.h"
// After the display's own headers: Xlib defines None, which they use as a name.
#include <X11/Xlib.h>

namespace display::x11 {

class Clipboard {
 public:
  Clipboard(Display* display, ::Window window);

  void set(const std::string& text, Time time);
  void request(Selection which, Time time);
  // Takes the selection events; the text of a paste once it is complete.
  std::optional<std::string> take(const XEvent& event);

 private:
  void answer(const XSelectionRequestEvent& request);
  bool convert(const XSelectionRequestEvent& request, Atom target, Atom property);
  std::optional<std::string> received(const XSelectionEvent& event);
  std::optional<std::string> increment(const XPropertyEvent& event);
  Atom atom(const char* name) const;

  Display* display_;
  ::Window window_;
  Atom clipboard_, targets_, utf8_, text_, incr_, property_;
  std::array<std::string, 2> owned_;  // what Kesto offers as CLIPBOARD and PRIMARY
  std::array<bool, 2> owner_{};
  // The paste under way: the target asked for, and the parts of an incremental transfer.
  Atom asked_ = 0;
  bool incremental_ = false;
  std::string parts_;
};

}  // namespace display::x11
