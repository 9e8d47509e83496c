/*
 * Builds keyboard and mouse input as lists of plain steps and plays them to an X server through
 * XTest. The builders touch no display, so steps can be joined and wrapped freely before Send
 * walks the list in order and turns each step into a fake event. Keys go to whichever window has
 * the focus, so the caller sets that first. Closing a window takes another path, a client message
 * sent straight to it.
 */
#include "window/synthetic.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace testing_x11 {
namespace {

// The key that gives the symbol, with Shift held around it when the symbol is its shifted one.
void SendKey(Display* display, KeySym sym, bool down) {
  const KeyCode code = XKeysymToKeycode(display, sym);
  // For A the key's plain level gives a and its shifted level gives A, so Shift is needed; for a
  // the first test already fails.
  const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != sym &&
                       XkbKeycodeToKeysym(display, code, 0, 1) == sym;
  const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  // Shift goes down before the key and, below, comes up after it, so that the server sees the key
  // inside the shifted span.
  if (shifted && down) XTestFakeKeyEvent(display, shift, True, CurrentTime);
  XTestFakeKeyEvent(display, code, down, CurrentTime);
  if (shifted && !down) XTestFakeKeyEvent(display, shift, False, CurrentTime);
}

}  // namespace

std::vector<Step> Tap(KeySym sym) { return {{Step::KeyStep, sym, true}, {Step::KeyStep, sym, false}}; }

std::vector<Step> Type(std::string_view text) {
  std::vector<Step> steps;
  // Through unsigned char, because a character above 0x7F could be negative as a plain char and
  // would make a wrong symbol.
  for (const char c : text) steps = steps + Tap(static_cast<unsigned char>(c));
  return steps;
}

std::vector<Step> With(KeySym modifier, std::vector<Step> steps) {
  steps.insert(steps.begin(), {Step::KeyStep, modifier, true});
  steps.push_back({Step::KeyStep, modifier, false});
  return steps;
}

std::vector<Step> Click(unsigned button) {
  return {{Step::ButtonStep, button, true}, {Step::ButtonStep, button, false}};
}

std::vector<Step> MoveTo(int x, int y) { return {{Step::MoveStep, 0, false, x, y}}; }

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void Send(Display* display, Window window, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::KeyStep:
        SendKey(display, s.code, s.down);
        break;
      case Step::ButtonStep:
        XTestFakeButtonEvent(display, static_cast<unsigned>(s.code), s.down, CurrentTime);
        break;
      case Step::MoveStep: {
        int x = 0, y = 0;
        Window child;
        // XTest moves in root window coordinates, so the point is translated at sending time, from
        // wherever the window stands then. The -1 below means the screen the pointer is on.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), s.x, s.y, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        break;
      }
    }
  }
  XSync(display, False);
}

void CloseByWindowManager(Display* display, Window window) {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, whatever events it selected.
  XSendEvent(display, window, False, NoEventMask, &close);
  XSync(display, False);
}

}  // namespace testing_x11
