// The windows the backend shows for the window system, and what it asks of the window manager
// for them: creation, order, activation, the pointer while a menu shows, moves and sizes.
#include "platform/display/x11/x11_backend.h"

#include <algorithm>

#include "platform/display/x11/icon.h"
#include "platform/display/x11/screen.h"

namespace display::x11 {
namespace {

// The window system's sizing edges (1 left, 2 right, 4 bottom, 8 top) as _NET_WM_MOVERESIZE's
// directions; 8 is a move.
long MoveResizeDirection(int edges) {
  constexpr int kLeft = 1, kRight = 2, kBottom = 4, kTop = 8;
  switch (edges) {
    case kTop | kLeft: return 0;
    case kTop: return 1;
    case kTop | kRight: return 2;
    case kRight: return 3;
    case kBottom | kRight: return 4;
    case kBottom: return 5;
    case kBottom | kLeft: return 6;
    case kLeft: return 7;
    default: return 8;
  }
}

}  // namespace

TopLevel* X11Backend::find(::Window window) const {
  for (const auto& w : windows_) {
    if (w->window() == window) return w.get();
  }
  return nullptr;
}

TopLevel* X11Backend::find(uint32_t id) const {
  for (const auto& w : windows_) {
    if (w->info().id == id) return w.get();
  }
  return nullptr;
}

::Window X11Backend::window(uint32_t id) const {
  const TopLevel* w = find(id);
  return w ? w->window() : 0;
}

void X11Backend::showSurfaces(const std::vector<SurfaceInfo>& windows) {
  std::vector<std::unique_ptr<TopLevel>> next;
  std::vector<const SurfaceInfo*> shown;  // what each of next shows
  for (const SurfaceInfo& info : windows) {
    // A window taken over already is empty here.
    auto old = std::find_if(windows_.begin(), windows_.end(), [&info](const auto& w) {
      return w && w->info().id == info.id && w->info().role == info.role;
    });
    std::unique_ptr<TopLevel> top = old != windows_.end() ? std::move(*old) : TopLevel::Create(screen_, info, cursors_[static_cast<size_t>(pointer_)]);
    if (!top) continue;
    if (old == windows_.end()) top->setIcon(icon_);
    next.push_back(std::move(top));
    shown.push_back(&info);
  }
  // Those left behind are gone; destroyed before the others change, so that nothing of them
  // stands over the windows that follow.
  windows_ = std::move(next);
  for (size_t i = 0; i < windows_.size(); ++i) {
    const TopLevel* owner = find(shown[i]->owner);
    windows_[i]->update(*shown[i], owner ? owner->window() : 0);
  }
  restack(windows);
  grabForMenu();
  const auto active = std::find_if(windows.begin(), windows.end(), [](const SurfaceInfo& i) { return i.active; });
  if (active != windows.end()) activate(*active);
  flush();
}

// Without a manager the server's order is the window system's; with one, only the menus are
// stacked here (the manager keeps dialogs over their owners and raises what is activated).
void X11Backend::restack(const std::vector<SurfaceInfo>& windows) {
  Display* d = display_.get();
  if (!screen_.managed) {
    std::vector<::Window> order;
    for (const auto& w : windows_) order.push_back(w->window());
    if (!order.empty()) XRestackWindows(d, order.data(), static_cast<int>(order.size()));
    return;
  }
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (it->role != SurfaceInfo::Role::Popup) continue;
    if (const TopLevel* w = find(it->id)) XRaiseWindow(d, w->window());
  }
}

// While a menu shows, the pointer is the program's: a click anywhere else on the screen reaches
// the window system (as a click outside the menu) instead of another program.
void X11Backend::grabForMenu() {
  Display* d = display_.get();
  const auto menu = std::find_if(windows_.begin(), windows_.end(),
                                 [](const auto& w) { return w->info().role == SurfaceInfo::Role::Popup; });
  const ::Window want = menu != windows_.end() ? (*menu)->window() : 0;
  if (want == grabbed_) return;
  if (grabbed_) XUngrabPointer(d, CurrentTime);
  grabbed_ = 0;
  constexpr unsigned kMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  if (want && XGrabPointer(d, want, True, kMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess) {
    grabbed_ = want;
  }
}

void X11Backend::activate(const SurfaceInfo& info) {
  const TopLevel* w = find(info.id);
  if (!w || info.role == SurfaceInfo::Role::Popup) return;
  active_ = info.id;
  if (focused_ == w->window() || !w->viewable() || w->iconified()) return;
  Display* d = display_.get();
  if (screen_.managed && ManagerSupports(d, atoms_->activeWindow)) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w->window();
    e.xclient.message_type = atoms_->activeWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // from an application
    e.xclient.data.l[1] = static_cast<long>(lastTime_);
    e.xclient.data.l[2] = static_cast<long>(focused_);
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    return;
  }
  XSetInputFocus(d, w->window(), RevertToParent, CurrentTime);
}

void X11Backend::presentSurface(uint32_t id, const PixelSurface& surface, const std::vector<PixelRect>& damage) {
  if (TopLevel* w = find(id)) w->present(surface, damage);
  flush();
}

PixelRect X11Backend::workArea() const {
  const PixelRect screen{0, 0, width_, height_};
  const std::optional<PixelRect> area = screen_.managed ? WorkArea(display_.get()) : std::nullopt;
  if (!area) return screen;
  return FromServer(screen_, *area).intersect(screen);
}

bool X11Backend::handMoveToManager(uint32_t id, int edges) {
  const TopLevel* w = find(id);
  Display* d = display_.get();
  if (!w || !screen_.managed || !ManagerSupports(d, atoms_->moveResize)) return false;
  // The manager takes the pointer from here on: the press that began it is let go.
  XUngrabPointer(d, CurrentTime);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w->window();
  e.xclient.message_type = atoms_->moveResize;
  e.xclient.format = 32;
  e.xclient.data.l[0] = pressX_;
  e.xclient.data.l[1] = pressY_;
  e.xclient.data.l[2] = MoveResizeDirection(edges);
  e.xclient.data.l[3] = Button1;
  e.xclient.data.l[4] = 1;  // from an application
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  flush();
  return true;
}

void X11Backend::setIcon(const PixelSurface& icon) {
  icon_ = NetWmIcon(icon);
  for (const auto& w : windows_) w->setIcon(icon_);
  flush();
}

}  // namespace display::x11
