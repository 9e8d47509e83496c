#include "platform/display/x11/toplevel.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace display::x11 {
namespace {

constexpr long kEventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask |
                            FocusChangeMask | PropertyChangeMask;

// _MOTIF_WM_HINTS: the decorations field says none; the frame is the window system's own.
constexpr long kMotifDecorations = 1L << 1;

constexpr long kStateRemove = 0, kStateAdd = 1;

int Floor(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

PixelRect ToServer(const Screen& s, const PixelRect& r) {
  return {s.origin.x + r.x * s.scale, s.origin.y + r.y * s.scale, r.cx * s.scale, r.cy * s.scale};
}

PixelRect FromServer(const Screen& s, const PixelRect& r) {
  return {Floor(r.x - s.origin.x, s.scale), Floor(r.y - s.origin.y, s.scale), r.cx / s.scale, r.cy / s.scale};
}

std::unique_ptr<TopLevel> TopLevel::Create(const Screen& screen, const SurfaceInfo& info, Cursor cursor) {
  std::unique_ptr<TopLevel> top(new TopLevel(screen, info));
  if (!top->shown_->valid()) return nullptr;
  top->setCursor(cursor);
  return top;
}

// A window that starts iconified under a manager is made at the frame's own place: the icon
// the window system gives it is for a desktop without a manager.
TopLevel::TopLevel(const Screen& screen, const SurfaceInfo& info)
    : screen_(screen),
      info_(info),
      place_(info.minimized && screen.managed ? info.restored : info.place),
      reportedIconic_(info.minimized && screen.managed),
      reportedMaximized_(info.maximized) {
  Display* d = screen.display;
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // the window's own copy fills every exposed part
  attributes.border_pixel = 0;
  attributes.colormap = screen.colormap;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = kEventMask;
  // Menus are the window system's own business: the manager neither frames nor moves them.
  attributes.override_redirect = info.role == SurfaceInfo::Role::Popup;
  const PixelRect at = ToServer(screen, place_);
  window_ = XCreateWindow(d, DefaultRootWindow(d), at.x, at.y, static_cast<unsigned>(std::max(at.cx, 1)),
                          static_cast<unsigned>(std::max(at.cy, 1)), 0, screen.depth, InputOutput,
                          screen.visual,
                          CWBackPixmap | CWBorderPixel | CWColormap | CWBitGravity | CWEventMask |
                              CWOverrideRedirect,
                          &attributes);
  shown_ = std::make_unique<ShownImage>(d, screen.visual, screen.depth, screen.scale, place_.cx, place_.cy);
  describe();
}

TopLevel::~TopLevel() {
  if (window_) XDestroyWindow(screen_.display, window_);
}

// The title, the class that desktop entries match, the kind of window, no decorations of the
// manager's, the size and the protocols.
void TopLevel::describe() {
  Display* d = screen_.display;
  const Atoms& a = *screen_.atoms;
  setTitle(info_.title);
  XClassHint classHint{const_cast<char*>("kesto"), const_cast<char*>("Kesto")};
  XSetClassHint(d, window_, &classHint);
  const long pid = getpid();
  XChangeProperty(d, window_, a.wmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[HOST_NAME_MAX + 1] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    XChangeProperty(d, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(host), static_cast<int>(strlen(host)));
  }
  const Atom type = info_.role == SurfaceInfo::Role::Main    ? a.typeNormal
                    : info_.role == SurfaceInfo::Role::Owned ? a.typeDialog
                                                             : a.typeMenu;
  XChangeProperty(d, window_, a.wmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  const long motif[5] = {kMotifDecorations, 0, 0, 0, 0};
  XChangeProperty(d, window_, a.motifHints, a.motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint | WindowGroupHint;
  wmHints.input = True;
  wmHints.window_group = screen_.leader;
  wmHints.initial_state = info_.minimized && screen_.managed ? IconicState : NormalState;
  XSetWMHints(d, window_, &wmHints);
  setSizeHints();
  Atom protocols[] = {a.wmDelete, a.wmTakeFocus};
  XSetWMProtocols(d, window_, protocols, 2);
}

void TopLevel::setTitle(const std::string& title) {
  Display* d = screen_.display;
  const Atoms& a = *screen_.atoms;
  // The old properties take Latin-1; the manager reads the UTF-8 ones where it can.
  XStoreName(d, window_, title.c_str());
  XSetIconName(d, window_, title.c_str());
  for (Atom property : {a.wmName, a.wmIconName}) {
    XChangeProperty(d, window_, property, a.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  }
}

void TopLevel::setSizeHints() {
  const PixelRect at = ToServer(screen_, info_.minimized ? info_.restored : place_);
  XSizeHints hints{};
  hints.flags = USPosition | PPosition | USSize | PSize | PMinSize;
  hints.x = at.x;
  hints.y = at.y;
  hints.width = at.cx;
  hints.height = at.cy;
  hints.min_width = std::max(1, info_.minWidth * screen_.scale);
  hints.min_height = std::max(1, info_.minHeight * screen_.scale);
  XSetWMNormalHints(screen_.display, window_, &hints);
}

void TopLevel::setIcon(const std::vector<unsigned long>& icon) {
  if (icon.empty() || info_.role != SurfaceInfo::Role::Main) return;
  XChangeProperty(screen_.display, window_, screen_.atoms->wmIcon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

void TopLevel::setCursor(Cursor cursor) { XDefineCursor(screen_.display, window_, cursor); }

void TopLevel::moveResize(const PixelRect& place) {
  const PixelRect at = ToServer(screen_, place);
  if (place.cx != place_.cx || place.cy != place_.cy) shown_->resize(place.cx, place.cy);
  place_ = place;
  XMoveResizeWindow(screen_.display, window_, at.x, at.y, static_cast<unsigned>(std::max(at.cx, 1)),
                    static_cast<unsigned>(std::max(at.cy, 1)));
}

// Asks the manager to add or remove the maximized state, as a pager would.
void TopLevel::setManagerState(bool maximized) {
  Display* d = screen_.display;
  const Atoms& a = *screen_.atoms;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = a.netState;
  e.xclient.format = 32;
  e.xclient.data.l[0] = maximized ? kStateAdd : kStateRemove;
  e.xclient.data.l[1] = static_cast<long>(a.stateMaxVert);
  e.xclient.data.l[2] = static_cast<long>(a.stateMaxHorz);
  e.xclient.data.l[3] = 1;  // from an application
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void TopLevel::update(const SurfaceInfo& info, ::Window owner) {
  Display* d = screen_.display;
  const SurfaceInfo old = info_;
  info_ = info;
  if (info.title != old.title) setTitle(info.title);
  if (owner != owner_ && info.role == SurfaceInfo::Role::Owned) {
    if (owner) XSetTransientForHint(d, window_, owner);
    owner_ = owner;
  }
  // Under a manager a minimized window is iconified where it stood: the icon the window
  // system draws is for a desktop without one. Only a change the window system makes is
  // asked of the manager; one the manager made is already under way.
  const bool iconify = info.minimized && screen_.managed;
  if (info.minimized != old.minimized) reportedIconic_ = iconify;
  if (info.maximized != old.maximized) reportedMaximized_ = info.maximized;
  if (iconify) {
    if (info.minimized != old.minimized || !mapRequested_) {
      if (mapRequested_ && !iconified_) XIconifyWindow(d, window_, DefaultScreen(d));
      iconified_ = true;
    }
  } else {
    // The manager is told of the state first: it keeps the place from before a maximize
    // to go back to.
    if (screen_.managed && info.maximized != old.maximized) setManagerState(info.maximized);
    if (old.minimized && iconified_) {
      XMapWindow(d, window_);
      ownMapPending_ = true;
    }
    if (old.minimized) iconified_ = false;
    if (!iconified_ && info.place != place_) moveResize(info.place);
    if (info.minWidth != old.minWidth || info.minHeight != old.minHeight || info.place != old.place) setSizeHints();
  }
  if (!mapRequested_) {
    XMapWindow(d, window_);
    mapRequested_ = true;
    ownMapPending_ = true;
  }
}

void TopLevel::present(const PixelSurface& surface, const std::vector<PixelRect>& damage) {
  // An iconified window keeps the frame's picture; what the window system paints meanwhile
  // is its icon.
  if (iconified_ || (info_.minimized && screen_.managed)) return;
  for (const PixelRect& r : damage) {
    const PixelRect at = shown_->update(surface, r);
    if (viewable_) shown_->put(window_, screen_.gc, at);
  }
}

void TopLevel::expose(const PixelRect& serverPixels) { shown_->put(window_, screen_.gc, serverPixels); }

std::optional<WindowEvent> TopLevel::configured() {
  if (iconified_ || info_.role == SurfaceInfo::Role::Popup) return std::nullopt;
  Display* d = screen_.display;
  XWindowAttributes attributes;
  ::Window child = 0;
  int x = 0, y = 0;
  if (!XGetWindowAttributes(d, window_, &attributes) ||
      !XTranslateCoordinates(d, window_, DefaultRootWindow(d), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  const PixelRect place = FromServer(screen_, {x, y, attributes.width, attributes.height});
  if (place.cx <= 0 || place.cy <= 0) return std::nullopt;
  // A maximize by the manager comes with its new size: the state is what the window system
  // needs to know, and it places the frame itself.
  if (screen_.managed && managerMaximized() != reportedMaximized_) return stateChanged();
  if (place == place_) return std::nullopt;
  if (place.cx != place_.cx || place.cy != place_.cy) shown_->resize(place.cx, place.cy);
  place_ = place;
  return WindowEvent{WindowEvent::What::Placed, info_.id, place};
}

std::optional<WindowEvent> TopLevel::mapped(bool mapped) {
  viewable_ = mapped;
  if (mapped) ownMapPending_ = false;
  if (mapped) expose({0, 0, place_.cx * screen_.scale, place_.cy * screen_.scale});
  return std::nullopt;
}

std::optional<WindowEvent> TopLevel::stateChanged() {
  if (!screen_.managed || info_.role == SurfaceInfo::Role::Popup) return std::nullopt;
  const long state = wmState();
  if (state == WithdrawnState) return std::nullopt;
  const bool iconic = state == IconicState;
  iconified_ = iconic;
  if (iconic) ownMapPending_ = false;
  if (iconic != reportedIconic_) {
    reportedIconic_ = iconic;
    return WindowEvent{iconic ? WindowEvent::What::Minimized : WindowEvent::What::Restored, info_.id, {}};
  }
  if (iconic) return std::nullopt;
  const bool maximized = managerMaximized();
  if (maximized == reportedMaximized_) return std::nullopt;
  reportedMaximized_ = maximized;
  return WindowEvent{maximized ? WindowEvent::What::Maximized : WindowEvent::What::Restored, info_.id, {}};
}

// A restore by the manager that the window system undoes before it next shows its windows
// (a click on minimize right after the restore) must still reach the manager.
void TopLevel::followed(WindowEvent::What what) {
  switch (what) {
    case WindowEvent::What::Minimized:
      info_.minimized = true;
      break;
    case WindowEvent::What::Maximized:
      info_.maximized = true;
      info_.minimized = false;
      break;
    case WindowEvent::What::Restored:
      info_.minimized = false;
      break;
    default:
      break;
  }
}

long TopLevel::wmState() const {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = WithdrawnState;
  const Atom wmState = screen_.atoms->wmState;
  if (XGetWindowProperty(screen_.display, window_, wmState, 0, 2, False, wmState, &actual, &format,
                         &count, &after, &data) == Success &&
      data && format == 32 && count > 0) {
    state = reinterpret_cast<const long*>(data)[0];
  }
  if (data) XFree(data);
  return state;
}

bool TopLevel::managerMaximized() const {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool vertical = false, horizontal = false;
  const Atoms& a = *screen_.atoms;
  if (XGetWindowProperty(screen_.display, window_, a.netState, 0, 64, False, XA_ATOM, &actual, &format,
                         &count, &after, &data) == Success &&
      data && format == 32) {
    const long* atoms = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      vertical |= static_cast<Atom>(atoms[i]) == a.stateMaxVert;
      horizontal |= static_cast<Atom>(atoms[i]) == a.stateMaxHorz;
    }
  }
  if (data) XFree(data);
  return vertical && horizontal;
}

}  // namespace display::x11
