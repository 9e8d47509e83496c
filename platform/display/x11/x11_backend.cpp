#include "platform/display/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/display/font.h"
#include "platform/display/text.h"
#include "platform/display/x11/x11.h"

namespace display::x11 {
namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask |
                            FocusChangeMask;

// Set once the connection is gone: nothing may speak to the server after that, not even the
// close at exit.
std::atomic<bool> gConnectionLost{false};

// A lost connection cannot be carried on: Xlib ends the process when this returns, so it ends
// it here, with a word on why and the process's exit handlers run.
int ConnectionLost(Display*) {
  gConnectionLost = true;
  std::fputs("kesto: the connection to the display was lost\n", stderr);
  std::exit(1);
}

// A refused request (a window already gone, say) is reported and the program goes on.
int RequestFailed(Display* display, XErrorEvent* error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "kesto: the display refused a request: %s\n", text);
  return 0;
}

Visual* TrueColourVisual(Display* display, int* depth) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  if (visual->c_class == TrueColor) {
    *depth = DefaultDepth(display, screen);
    return visual;
  }
  XVisualInfo info;
  for (int d : {24, 32, 16}) {
    if (XMatchVisualInfo(display, screen, d, TrueColor, &info)) {
      *depth = info.depth;
      return info.visual;
    }
  }
  return nullptr;
}

}  // namespace

void X11Backend::CloseDisplay::operator()(Display* display) const {
  if (!gConnectionLost) XCloseDisplay(display);
}

X11Backend::~X11Backend() {
  // The server frees the window's resources with the connection; the GC has memory of Xlib's.
  if (gc_ && !gConnectionLost) XFreeGC(display_.get(), gc_);
}

bool X11Backend::open(const char* displayName, std::string* error) {
  const char* name = displayName ? displayName : std::getenv("DISPLAY");
  if (!name || !*name) {
    *error = "DISPLAY is not set";
    return false;
  }
  std::string fontError;
  const BitmapFont* font = SystemFont(&fontError);
  if (!font) {
    *error = fontError;
    return false;
  }
  charWidth_ = font->cellWidth();
  charHeight_ = font->cellHeight();
  XSetIOErrorHandler(ConnectionLost);
  XSetErrorHandler(RequestFailed);
  display_.reset(XOpenDisplay(name));
  if (!display_) {
    *error = std::string("cannot connect to the display ") + name;
    return false;
  }
  if (!createWindow(error)) return false;
  epoll_.reset(epoll_create1(EPOLL_CLOEXEC));
  wake_.reset(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (!epoll_.valid() || !wake_.valid()) {
    *error = "cannot watch the display's connection";
    return false;
  }
  for (int fd : {ConnectionNumber(display_.get()), wake_.get()}) {
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.fd = fd;
    epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, fd, &watch);
  }
  flush();
  return true;
}

bool X11Backend::createWindow(std::string* error) {
  Display* d = display_.get();
  int depth = 0;
  Visual* visual = TrueColourVisual(d, &depth);
  if (!visual) {
    *error = "the display has no true-colour visual";
    return false;
  }
  width_ = kStartColumns * charWidth_;
  height_ = kStartRows * charHeight_;
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // the window's own copy fills every exposed part
  attributes.border_pixel = 0;
  attributes.colormap = XCreateColormap(d, DefaultRootWindow(d), visual, AllocNone);
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  window_ = XCreateWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width_),
                          static_cast<unsigned>(height_), 0, depth, InputOutput, visual,
                          CWBackPixmap | CWBorderPixel | CWColormap | CWBitGravity | CWEventMask,
                          &attributes);
  gc_ = XCreateGC(d, window_, 0, nullptr);
  shown_ = std::make_unique<ShownImage>(d, visual, depth, width_, height_);
  if (!shown_->valid()) {
    *error = "cannot make an image of the window's size";
    return false;
  }
  cursors_ = {XCreateFontCursor(d, XC_left_ptr), XCreateFontCursor(d, XC_watch),
              XCreateFontCursor(d, XC_xterm)};
  XDefineCursor(d, window_, cursors_[0]);
  describeWindow();
  // Held keys repeat their presses only, so that Alt held down is not Alt pressed many times.
  XkbSetDetectableAutoRepeat(d, True, nullptr);
  input_ = std::make_unique<InputMethod>(d, window_);
  clipboard_ = std::make_unique<Clipboard>(d, window_);
  XMapWindow(d, window_);
  return true;
}

// The title, the class that desktop entries match, the size and the close protocol.
void X11Backend::describeWindow() {
  Display* d = display_.get();
  static const char kTitle[] = "Kesto";
  XStoreName(d, window_, kTitle);
  XSetIconName(d, window_, kTitle);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
    XChangeProperty(d, window_, XInternAtom(d, property, False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kTitle), sizeof kTitle - 1);
  }
  XClassHint classHint{const_cast<char*>("kesto"), const_cast<char*>("Kesto")};
  XSetClassHint(d, window_, &classHint);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(d, window_, &wmHints);
  XSizeHints sizeHints{};
  sizeHints.flags = PSize | PMinSize;
  sizeHints.width = width_;
  sizeHints.height = height_;
  sizeHints.min_width = charWidth_;
  sizeHints.min_height = charHeight_;
  XSetWMNormalHints(d, window_, &sizeHints);
  wmProtocols_ = XInternAtom(d, "WM_PROTOCOLS", False);
  wmDelete_ = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, window_, &wmDelete_, 1);
}

void X11Backend::presentPixels(const PixelSurface& surface, const std::vector<PixelRect>& damage) {
  for (const PixelRect& r : damage) {
    shown_->update(surface, r);
    shown_->put(window_, gc_, r);
  }
  flush();
}

bool X11Backend::readEvent(InputEvent& event) {
  Display* d = display_.get();
  while (XPending(d) > 0) {
    XEvent next;
    XNextEvent(d, &next);
    if (!input_->filter(next)) take(next);
  }
  const bool taken = !queue_.empty();
  if (taken) {
    event = queue_.front();
    queue_.pop_front();
  }
  updateReadiness();
  return taken;
}

void X11Backend::take(XEvent& event) {
  switch (event.type) {
    case KeyPress:
      lastTime_ = event.xkey.time;
      takeKey(event.xkey);
      break;
    case KeyRelease:
      if (auto key = keys_.release(XLookupKeysym(&event.xkey, 0))) push(*key);
      break;
    case ButtonPress:
    case ButtonRelease: {
      const XButtonEvent& b = event.xbutton;
      lastTime_ = b.time;
      if (event.type == ButtonPress) keys_.interrupt();
      if (auto mouse = mouse_.button(event.type == ButtonPress, b.button, b.x, b.y, b.state, b.time))
        push(*mouse);
      break;
    }
    case MotionNotify: {
      // Only where the pointer is now matters: motions queued behind this one replace it.
      Display* d = display_.get();
      XEvent later;
      while (XEventsQueued(d, QueuedAlready) > 0 && XPeekEvent(d, &later) &&
             later.type == MotionNotify) {
        XNextEvent(d, &event);
      }
      push(mouse_.motion(event.xmotion.x, event.xmotion.y, event.xmotion.state));
      break;
    }
    case ConfigureNotify:
      takeResize(event.xconfigure.width, event.xconfigure.height);
      break;
    case Expose: {
      const XExposeEvent& e = event.xexpose;
      shown_->put(window_, gc_, {e.x, e.y, e.width, e.height});
      break;
    }
    case ClientMessage:
      // The window manager's close is the keyboard's close of the active window.
      if (event.xclient.message_type == wmProtocols_ &&
          static_cast<Atom>(event.xclient.data.l[0]) == wmDelete_) {
        KeyEvent close;
        close.key = Key::F4;
        close.alt = true;
        push(close);
      }
      break;
    case FocusIn:
    case FocusOut:
      keys_.interrupt();
      input_->focus(event.type == FocusIn);
      break;
    case SelectionRequest:
    case SelectionClear:
    case SelectionNotify:
    case PropertyNotify:
      if (auto text = clipboard_->take(event)) queue_.push_back(PasteInput(std::move(*text)));
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      break;
    default:
      break;
  }
}

void X11Backend::takeKey(XKeyEvent& event) {
  std::string text;
  const KeySym sym = input_->lookup(event, text);
  // Text typed without Ctrl or Alt is its characters (a composed one has no key of its own);
  // everything else is the key.
  if (!text.empty() && !(event.state & (ControlMask | Mod1Mask)) && !IsKeySymbolKey(sym)) {
    takeText(text);
    return;
  }
  if (auto key = keys_.press(sym, XLookupKeysym(&event, 0), event.state)) push(*key);
}

void X11Backend::takeText(const std::string& text) {
  keys_.interrupt();
  std::string_view rest = text;
  while (!rest.empty()) {
    char32_t ch = 0;
    const size_t length = DecodeUtf8(rest, ch);
    if (length == 0) return;
    rest.remove_prefix(length);
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) continue;
    KeyEvent key;
    key.key = Key::Char;
    key.ch = ch;
    push(key);
  }
}

void X11Backend::setClipboard(const std::string& text) {
  clipboard_->set(text, lastTime_);
  flush();
}

void X11Backend::requestClipboard(Selection which) {
  clipboard_->request(which, lastTime_);
  flush();
}

void X11Backend::takeResize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  shown_->resize(width, height);
  InputEvent resized;
  resized.kind = InputEvent::Kind::Resize;
  queue_.push_back(resized);
}

void X11Backend::push(const KeyEvent& key) { queue_.push_back(KeyInput(key)); }

void X11Backend::push(const MouseEvent& mouse) { queue_.push_back(MouseInput(mouse)); }

void X11Backend::bell() {
  XBell(display_.get(), 0);
  flush();
}

void X11Backend::setPointer(PointerShape shape) {
  XDefineCursor(display_.get(), window_, cursors_[static_cast<size_t>(shape)]);
  flush();
}

void X11Backend::flush() {
  XFlush(display_.get());
  updateReadiness();
}

// Xlib reads events into its own queue while it talks to the server, and a loop may take one
// event at a time: while any wait here or in Xlib, the input descriptor stays readable, so no
// event waits for the next keystroke to be seen.
void X11Backend::updateReadiness() {
  const bool waiting = !queue_.empty() || XEventsQueued(display_.get(), QueuedAlready) > 0;
  if (waiting == wakeSet_) return;
  uint64_t count = 1;
  if (waiting) {
    (void)!write(wake_.get(), &count, sizeof count);
  } else {
    (void)!read(wake_.get(), &count, sizeof count);
  }
  wakeSet_ = waiting;
}

}  // namespace display::x11

namespace display {

std::unique_ptr<Backend> OpenX11Window(std::string* error) {
  auto backend = std::make_unique<x11::X11Backend>();
  std::string reason;
  if (!backend->open(nullptr, &reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  return backend;
}

}  // namespace display
