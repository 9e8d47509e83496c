#include "platform/display/x11/input_method.h"

#include <X11/Xutil.h>

#include <clocale>
#include <cstring>
#include <vector>

namespace display::x11 {
namespace {

// Compose tables and input methods are chosen by the character set of the locale; without a
// UTF-8 one from the environment, C.UTF-8 serves.
void UseUtf8Locale() {
  const char* set = std::setlocale(LC_CTYPE, "");
  if (!set || !std::strstr(set, "UTF-8")) std::setlocale(LC_CTYPE, "C.UTF-8");
}

XIM OpenMethod(Display* display) {
  if (!XSupportsLocale()) return nullptr;
  XSetLocaleModifiers("");
  if (XIM im = XOpenIM(display, nullptr, nullptr, nullptr)) return im;
  // The method XMODIFIERS names is not running: the built-in one still composes.
  XSetLocaleModifiers("@im=none");
  return XOpenIM(display, nullptr, nullptr, nullptr);
}

}  // namespace

InputMethod::InputMethod(Display* display, ::Window client) : display_(display) {
  UseUtf8Locale();
  im_ = OpenMethod(display);
  if (!im_) return;
  ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, client,
                  XNFocusWindow, client, nullptr);
  if (ic_) XGetICValues(ic_, XNFilterEvents, &filterEvents_, nullptr);
}

InputMethod::~InputMethod() {
  if (ic_) XDestroyIC(ic_);
  if (im_) XCloseIM(im_);
}

bool InputMethod::filter(XEvent& event) { return XFilterEvent(&event, 0) == True; }

KeySym InputMethod::lookup(XKeyEvent& event, std::string& text) {
  KeySym sym = NoSymbol;
  text.clear();
  if (!ic_) {
    // The symbol carries the character.
    char bytes[32];
    XLookupString(&event, bytes, sizeof bytes, &sym, nullptr);
    return sym;
  }
  std::vector<char> bytes(64);
  Status status = 0;
  int n = Xutf8LookupString(ic_, &event, bytes.data(), static_cast<int>(bytes.size()), &sym, &status);
  if (status == XBufferOverflow) {
    bytes.resize(static_cast<size_t>(n));
    n = Xutf8LookupString(ic_, &event, bytes.data(), n, &sym, &status);
  }
  if (status == XLookupChars || status == XLookupBoth) text.assign(bytes.data(), static_cast<size_t>(n));
  if (status != XLookupKeySym && status != XLookupBoth) sym = NoSymbol;
  return sym;
}

void InputMethod::focus(::Window window) {
  if (!ic_) return;
  if (!window) {
    XUnsetICFocus(ic_);
    return;
  }
  // The method may need events of its own from the window.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  if ((attributes.your_event_mask & filterEvents_) != filterEvents_) {
    XSelectInput(display_, window, attributes.your_event_mask | filterEvents_);
  }
  XSetICValues(ic_, XNFocusWindow, window, nullptr);
  XSetICFocus(ic_);
}

}  // namespace display::x11
