// The Xlib backend under a real window manager (openbox), as the manager's and the program's
// requests cross: a change of state the manager made, which the window system takes and then
// undoes before it shows its windows again, still reaches the manager; a map the manager made
// is followed by no activation of the program's own.
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/x11/x11_backend.h"
#include "window/openbox.h"
#include "window/synthetic.h"
#include "window/xvfb.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using display::InputEvent;
using display::WindowEvent;
using testing_x11::StateOf;
using testing_x11::WaitFor;

constexpr uint32_t kId = 1;

// Reads the backend's events until it reports this change of the window; false when it does
// not within ten seconds.
bool Reported(display::x11::X11Backend& backend, WindowEvent::What what) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{backend.inputFd(), POLLIN, 0};
    poll(&ready, 1, 50);
    for (InputEvent e; backend.readEvent(e);) {
      if (e.kind == InputEvent::Kind::Window && e.window.surface == kId && e.window.what == what) return true;
    }
  }
  return false;
}

// A main window that starts minimized: iconified under the manager.
display::SurfaceInfo Minimized() {
  display::SurfaceInfo info;
  info.id = kId;
  info.title = "Kesto";
  info.place = {0, 704, 64, 64};
  info.restored = {100, 100, 320, 200};
  info.minimized = true;
  return info;
}

// A click on the frame's minimize button that comes right behind the manager's restore is
// taken before the window system shows its windows again: it shows them minimized, as they
// were last shown, and the manager must iconify the window once more.
TEST(ManagedBackend, AMinimizeRightAfterTheManagersRestoreIconifiesTheWindowAgain) {
  std::string why;
  const std::unique_ptr<testing_x11::Xvfb> server = testing_x11::Xvfb::Start(&why);
  if (!server && !testing_x11::XvfbInstalled()) GTEST_SKIP() << why;
  ASSERT_TRUE(server) << why;
  const std::unique_ptr<testing_x11::Openbox> wm = testing_x11::Openbox::Start(*server, &why);
  if (!wm && !testing_x11::OpenboxInstalled()) GTEST_SKIP() << why;
  ASSERT_TRUE(wm) << why;
  display::x11::X11Backend backend;
  ASSERT_TRUE(backend.open(server->name().c_str(), &why, 1)) << why;
  const display::SurfaceInfo info = Minimized();
  backend.showSurfaces({info});
  Display* d = server->display();
  const Window window = backend.window(kId);
  ASSERT_TRUE(WaitFor([&] { return StateOf(d, window) == IconicState; }));

  testing_x11::ActivateByPager(d, window);
  ASSERT_TRUE(Reported(backend, WindowEvent::What::Restored));
  backend.showSurfaces({info});
  EXPECT_TRUE(WaitFor([&] { return StateOf(d, window) == IconicState; })) << "iconified again";
}

// A manager of the test's own on the bare server, for an order of events a real one leaves to
// chance: it takes the root's redirection, names itself, offers activation, and maps or
// iconifies a client only when told. It watches the client's properties, and sees whatever
// the client asks of the manager.
class ScriptedManager {
 public:
  explicit ScriptedManager(Display* d) : d_(d), root_(DefaultRootWindow(d)) {
    XSelectInput(d_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
    const Window check = XCreateSimpleWindow(d_, root_, -1, -1, 1, 1, 0, 0, 0);
    for (const Window w : {root_, check}) SetLong(w, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, static_cast<long>(check));
    SetLong(root_, "_NET_SUPPORTED", XA_ATOM, static_cast<long>(XInternAtom(d_, "_NET_ACTIVE_WINDOW", False)));
    XSync(d_, False);
  }

  // The next event that holds, within ten seconds; each before it is kept for seen().
  std::optional<XEvent> next(const std::function<bool(const XEvent&)>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(d_) > 0) {
        XEvent e;
        XNextEvent(d_, &e);
        if (holds(e)) return e;
        seen_.push_back(e);
      }
      pollfd ready{ConnectionNumber(d_), POLLIN, 0};
      poll(&ready, 1, 50);
    }
    return std::nullopt;
  }
  // The client's map request, taken: its properties are watched from here on.
  Window mapRequest() {
    const std::optional<XEvent> e = next([](const XEvent& e) { return e.type == MapRequest; });
    if (!e) return 0;
    XSelectInput(d_, e->xmaprequest.window, PropertyChangeMask);
    XSync(d_, False);
    return e->xmaprequest.window;
  }
  void setState(Window w, long state) {
    const long value[] = {state, 0};
    const Atom wmState = XInternAtom(d_, "WM_STATE", False);
    XChangeProperty(d_, w, wmState, wmState, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(value), 2);
    XSync(d_, False);
  }
  // Whether the client asked for an activation among the events seen so far.
  bool activationAsked() const {
    const Atom active = XInternAtom(d_, "_NET_ACTIVE_WINDOW", False);
    return std::any_of(seen_.begin(), seen_.end(),
                       [active](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == active; });
  }

 private:
  void SetLong(Window w, const char* name, Atom type, long value) {
    XChangeProperty(d_, w, XInternAtom(d_, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
  }

  Display* d_;
  Window root_;
  std::vector<XEvent> seen_;
};

// The manager restores the window from its taskbar: it is shown, and the program hears of
// the map after it has heard of the state. That map was the manager's, with the manager's
// focus; an activation asked for behind it would arrive after whatever the manager did next
// (an iconify at once, say) and undo it. A close marks that the program has read the map; its
// new title, once the manager sees it, that anything it asked before has come.
TEST(ManagedBackend, AMapTheManagerMadeIsFollowedByNoActivationOfTheProgramsOwn) {
  std::string why;
  const std::unique_ptr<testing_x11::Xvfb> server = testing_x11::Xvfb::Start(&why);
  if (!server && !testing_x11::XvfbInstalled()) GTEST_SKIP() << why;
  ASSERT_TRUE(server) << why;
  Display* d = server->display();
  ScriptedManager manager(d);
  display::x11::X11Backend backend;
  ASSERT_TRUE(backend.open(server->name().c_str(), &why, 1)) << why;
  display::SurfaceInfo info = Minimized();
  info.active = true;
  backend.showSurfaces({info});
  const Window window = manager.mapRequest();
  ASSERT_NE(window, 0u);
  manager.setState(window, IconicState);
  testing_x11::CloseByWindowManager(d, window);
  ASSERT_TRUE(Reported(backend, WindowEvent::What::Close));

  manager.setState(window, NormalState);
  XMapWindow(d, window);
  testing_x11::CloseByWindowManager(d, window);
  ASSERT_TRUE(Reported(backend, WindowEvent::What::Close));
  info.title = "Kesto - Restored";
  info.minimized = false;
  info.active = false;
  info.place = info.restored;
  backend.showSurfaces({info});
  const Atom name = XInternAtom(d, "WM_NAME", False);
  ASSERT_TRUE(manager.next([&](const XEvent& e) {
    return e.type == PropertyNotify && e.xproperty.window == window && e.xproperty.atom == name;
  }));
  EXPECT_FALSE(manager.activationAsked());
}

}  // namespace
