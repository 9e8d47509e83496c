// The Xlib backend under a real window manager (openbox): a change of state the manager made,
// which the window system takes and then undoes before it shows its windows again, still
// reaches the manager.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/display/x11/x11_backend.h"
#include "window/openbox.h"
#include "window/xvfb.h"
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
  display::SurfaceInfo info;
  info.id = kId;
  info.title = "Kesto";
  info.place = {0, 704, 64, 64};
  info.restored = {100, 100, 320, 200};
  info.minimized = true;
  backend.showSurfaces({info});
  Display* d = server->display();
  const Window window = backend.window(kId);
  ASSERT_TRUE(WaitFor([&] { return StateOf(d, window) == IconicState; }));

  testing_x11::ActivateByPager(d, window);
  ASSERT_TRUE(Reported(backend, WindowEvent::What::Restored));
  backend.showSurfaces({info});
  EXPECT_TRUE(WaitFor([&] { return StateOf(d, window) == IconicState; })) << "iconified again";
}

}  // namespace
