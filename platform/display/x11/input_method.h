// Typed text through an X input method, so that dead keys, compose sequences and the user's
// input method give the characters they stand for. Without an input method, keys are looked
// up as the keyboard map has them.
#pragma once

#include <string>

// After the display's own headers: Xlib defines None, which they use as a name.
#include <X11/Xlib.h>

namespace display::x11 {

class InputMethod {
 public:
  // client: the program's window the method belongs to; the focus window is set by focus().
  InputMethod(Display* display, ::Window client);
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  // True when the input method took the event (a dead key waiting for its letter, say): it
  // is not to be handled further.
  bool filter(XEvent& event);
  // The key symbol of a press (NoSymbol for text alone) and the UTF-8 text it typed.
  KeySym lookup(XKeyEvent& event, std::string& text);
  // The window that has the keyboard now, or 0 when none of the program's has it.
  void focus(::Window window);

 private:
  Display* display_;
  long filterEvents_ = 0;  // the events the method needs of a focus window
  XIM im_ = nullptr;
  XIC ic_ = nullptr;
};

}  // namespace display::x11
