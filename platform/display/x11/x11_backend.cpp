// Connecting to the display and taking its events. The windows shown are in x11_windows.cpp,
// the other requests and the flush that every part uses in x11_requests.cpp, below both.
#include "platform/display/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/display/font.h"
#include "platform/display/text.h"
#include "platform/display/x11/screen.h"
#include "platform/display/x11/x11.h"

namespace display::x11 {
namespace {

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

// A refused request (a window already gone, say) is reported and the program goes on. The
// focus given to a window that the manager unmapped before the program heard of it is refused
// in the ordinary course of things, and the focus stays where it was: that is no fault.
int RequestFailed(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SetInputFocus && error->error_code == BadMatch) return 0;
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
  if (gConnectionLost) {
    // The server is gone with every window; only the client's memory is left to free.
    for (auto& w : windows_) w->forget();
    return;
  }
  windows_.clear();
  if (screen_.gc) XFreeGC(display_.get(), screen_.gc);
}

bool X11Backend::open(const char* displayName, std::string* error, int scale) {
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
  charWidth_ = font->averageWidth();
  charHeight_ = font->height();
  XSetIOErrorHandler(ConnectionLost);
  XSetErrorHandler(RequestFailed);
  display_.reset(XOpenDisplay(name));
  if (!display_) {
    *error = std::string("cannot connect to the display ") + name;
    return false;
  }
  if (!describeScreen(error, scale)) return false;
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

bool X11Backend::describeScreen(std::string* error, int scale) {
  Display* d = display_.get();
  screen_.display = d;
  screen_.visual = TrueColourVisual(d, &screen_.depth);
  if (!screen_.visual) {
    *error = "the display has no true-colour visual";
    return false;
  }
  atoms_ = std::make_unique<Atoms>(d);
  screen_.atoms = atoms_.get();
  // The screen's own colormap where the visual is the screen's: a grabber reads the screen
  // colormap by colormap, each part out of the lowest window of it, and would read a dialog
  // over the main window out of the main window, which has nothing there.
  screen_.colormap = screen_.visual == DefaultVisual(d, DefaultScreen(d))
                         ? DefaultColormap(d, DefaultScreen(d))
                         : XCreateColormap(d, DefaultRootWindow(d), screen_.visual, AllocNone);
  screen_.scale = scale > 0 ? std::min(scale, kMaxScale) : ScaleForDpi(ScreenDpi(d));
  screen_.managed = ManagerRuns(d);
  screen_.origin = PrimaryMonitor(d);
  width_ = screen_.origin.cx / screen_.scale;
  height_ = screen_.origin.cy / screen_.scale;
  // The GC draws into windows of the chosen visual: made on a window of it.
  XSetWindowAttributes attributes{};
  attributes.colormap = screen_.colormap;
  attributes.border_pixel = 0;
  const ::Window probe = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, screen_.depth, InputOutput,
                                       screen_.visual, CWColormap | CWBorderPixel, &attributes);
  screen_.gc = XCreateGC(d, probe, 0, nullptr);
  XDestroyWindow(d, probe);
  screen_.leader = XCreateSimpleWindow(d, DefaultRootWindow(d), -1, -1, 1, 1, 0, 0, 0);
  XClassHint classHint{const_cast<char*>("kesto"), const_cast<char*>("Kesto")};
  XSetClassHint(d, screen_.leader, &classHint);
  input_ = std::make_unique<InputMethod>(d, screen_.leader);
  clipboard_ = std::make_unique<Clipboard>(d, screen_.leader);
  cursors_ = {XCreateFontCursor(d, XC_left_ptr), XCreateFontCursor(d, XC_watch),
              XCreateFontCursor(d, XC_xterm)};
  // The screen's size and the manager's coming and going are watched on the root.
  XSelectInput(d, DefaultRootWindow(d), StructureNotifyMask | PropertyChangeMask);
  // Held keys repeat their presses only, so that Alt held down is not Alt pressed many times.
  XkbSetDetectableAutoRepeat(d, True, nullptr);
  return true;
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
    if (TopLevel* w = event.kind == InputEvent::Kind::Window ? find(event.window.surface) : nullptr) {
      w->followed(event.window.what);
    }
  }
  updateReadiness();
  return taken;
}

void X11Backend::take(XEvent& event) {
  if (event.xany.window == DefaultRootWindow(display_.get())) {
    if (event.type == ConfigureNotify) takeScreenChange();
    return;
  }
  TopLevel* w = find(event.xany.window);
  switch (event.type) {
    case KeyPress:
      lastTime_ = event.xkey.time;
      takeKey(event.xkey);
      break;
    case KeyRelease:
      if (auto key = keys_.release(XLookupKeysym(&event.xkey, 0))) push(KeyInput(*key));
      break;
    case ButtonPress:
    case ButtonRelease:
    case MotionNotify:
      if (w) takeMouse(event);
      break;
    case ConfigureNotify:
      if (w) push(w->configured());
      break;
    case MapNotify:
    case UnmapNotify:
      if (w) {
        // The activation waits for the window's own map. A map the manager made (a restore
        // from its taskbar) comes with the manager's focus, and a request behind it would undo
        // what the manager did next, an iconify say.
        const bool own = w->ownMapPending();
        push(w->mapped(event.type == MapNotify));
        if (own && event.type == MapNotify && w->info().id == active_ && focused_ != w->window()) activate(w->info());
      }
      break;
    case PropertyNotify:
      if (w && (event.xproperty.atom == atoms_->wmState || event.xproperty.atom == atoms_->netState)) {
        push(w->stateChanged());
      } else if (!w) {
        takeSelection(event);
      }
      break;
    case SelectionRequest:
    case SelectionClear:
    case SelectionNotify:
      takeSelection(event);
      break;
    case Expose:
      if (w) {
        const XExposeEvent& e = event.xexpose;
        w->expose({e.x, e.y, e.width, e.height});
      }
      break;
    case ClientMessage:
      takeClientMessage(event.xclient);
      break;
    case FocusIn:
      keys_.interrupt();
      if (w && event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyInferior) {
        focused_ = w->window();
        input_->focus(focused_);
        if (w->info().id != active_) push(WindowInput({WindowEvent::What::Activated, w->info().id, {}}));
      }
      break;
    case FocusOut:
      keys_.interrupt();
      if (w && focused_ == w->window() && event.xfocus.detail != NotifyInferior) {
        focused_ = 0;
        input_->focus(0);
      }
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      break;
    default:
      break;
  }
}

// Positions are read within the window the event came to and placed where the window system
// has that window, so that a click lands on what the window shows even while a move is on
// its way; the backend's own screen is scale times smaller than the server's.
void X11Backend::takeMouse(XEvent& event) {
  const TopLevel* w = find(event.xany.window);
  const int scale = screen_.scale;
  const auto at = [w, scale](int x, int y) {
    return std::pair{w->place().x + x / scale - (x < 0 && x % scale ? 1 : 0),
                     w->place().y + y / scale - (y < 0 && y % scale ? 1 : 0)};
  };
  std::optional<MouseEvent> mouse;
  if (event.type == MotionNotify) {
    // Only where the pointer is now matters: motions queued behind this one replace it.
    Display* d = display_.get();
    XEvent later;
    while (XEventsQueued(d, QueuedAlready) > 0 && XPeekEvent(d, &later) && later.type == MotionNotify &&
           later.xany.window == event.xany.window) {
      XNextEvent(d, &event);
    }
    const auto [x, y] = at(event.xmotion.x, event.xmotion.y);
    mouse = mouse_.motion(x, y, event.xmotion.state);
  } else {
    const XButtonEvent& b = event.xbutton;
    lastTime_ = b.time;
    if (event.type == ButtonPress) {
      keys_.interrupt();
      pressX_ = b.x_root;
      pressY_ = b.y_root;
    }
    const auto [x, y] = at(b.x, b.y);
    mouse = mouse_.button(event.type == ButtonPress, b.button, x, y, b.state, b.time);
  }
  if (!mouse) return;
  mouse->surface = w->info().id;
  push(MouseInput(*mouse));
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
  if (auto key = keys_.press(sym, XLookupKeysym(&event, 0), event.state)) push(KeyInput(*key));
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
    push(KeyInput(key));
  }
}

// Selections are owned and pasted through the leader window.
void X11Backend::takeSelection(const XEvent& event) {
  if (auto text = clipboard_->take(event)) queue_.push_back(PasteInput(std::move(*text)));
}

void X11Backend::takeClientMessage(const XClientMessageEvent& event) {
  const TopLevel* w = find(event.window);
  if (!w || event.message_type != atoms_->wmProtocols) return;
  const Atom protocol = static_cast<Atom>(event.data.l[0]);
  if (protocol == atoms_->wmDelete) {
    push(WindowInput({WindowEvent::What::Close, w->info().id, {}}));
  } else if (protocol == atoms_->wmTakeFocus) {
    // The focus goes to the window the window system has active (a dialog over its owner);
    // to this one when it may be.
    lastTime_ = static_cast<Time>(event.data.l[1]);
    const TopLevel* active = find(active_);
    const TopLevel* target = active && active->viewable() ? active : w;
    if (target->viewable()) XSetInputFocus(display_.get(), target->window(), RevertToParent, lastTime_);
    if (target == w && w->info().id != active_) push(WindowInput({WindowEvent::What::Activated, w->info().id, {}}));
    flush();
  }
}

void X11Backend::takeScreenChange() {
  screen_.origin = PrimaryMonitor(display_.get());
  const int width = screen_.origin.cx / screen_.scale, height = screen_.origin.cy / screen_.scale;
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  InputEvent resized;
  resized.kind = InputEvent::Kind::Resize;
  queue_.push_back(resized);
}

void X11Backend::push(const InputEvent& event) { queue_.push_back(event); }

void X11Backend::push(const std::optional<WindowEvent>& event) {
  if (event) queue_.push_back(WindowInput(*event));
}

}  // namespace display::x11

namespace display {

std::unique_ptr<Backend> OpenX11Window(int scale, std::string* error) {
  auto backend = std::make_unique<x11::X11Backend>();
  std::string reason;
  if (!backend->open(nullptr, &reason, scale)) {
    if (error) *error = reason;
    return nullptr;
  }
  return backend;
}

}  // namespace display
