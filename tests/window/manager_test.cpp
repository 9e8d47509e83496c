// The program on the desktop as a user meets it: under a real window manager (openbox), with
// none, and at scale 2. Which X windows exist and with which properties, iconify and restore
// both ways, moves, the manager's close and the exit code.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/font.h"
#include "platform/pm/metrics.h"
#include "support/sandbox.h"
#include "window/openbox.h"
#include "window/synthetic.h"
#include "window/xvfb.h"
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using display::PixelRect;
using testing_x11::Click;
using testing_x11::Longs;
using testing_x11::MoveTo;
using testing_x11::PlaceOf;
using testing_x11::ReadLog;
using testing_x11::StateOf;
using testing_x11::Step;
using testing_x11::Tap;
using testing_x11::WaitFor;
using testing_x11::Xvfb;

constexpr const char* kMainTitle = "Kesto - v1.3";
constexpr const char* kFileSearchTitle = "File Search Utility";

// The system metrics of the pixel look at a scale: where the title bar's buttons are.
struct Look {
  int scale = 1;
  pm::SystemMetrics metrics;
  explicit Look(int s) : scale(s) {
    const display::BitmapFont* font = display::SystemFont();
    pm::SetSystemMetrics({true, font->cellWidth(), font->cellHeight()});
    metrics = pm::SysMetrics();
    pm::SetSystemMetrics({});
  }
  // The middle of the title bar's buttons, counted from its right end (0 maximize, 1 minimize),
  // and of the title's text, in the window (y down).
  int titleY() const { return (metrics.sizeBorder + metrics.titleBarHeight / 2) * scale; }
  int buttonX(int width, int fromRight) const {
    return width - (metrics.sizeBorder + metrics.titleButtonWidth * fromRight + metrics.titleButtonWidth / 2) * scale;
  }
};

class Desktop : public SandboxTest {
 protected:
  void start(bool manager, std::vector<std::string> options = {}) {
    // The program's windows come and go while the test looks at them: a window gone between
    // the listing and the look is no failure.
    previousHandler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    box.write("c/a.txt", "alpha\n");
    server_ = Xvfb::Start(&why_);
    if (!server_ && !testing_x11::XvfbInstalled()) GTEST_SKIP() << why_;
    ASSERT_TRUE(server_) << why_;
    if (manager) {
      wm_ = testing_x11::Openbox::Start(*server_, &why_);
      if (!wm_ && !testing_x11::OpenboxInstalled()) GTEST_SKIP() << why_;
      ASSERT_TRUE(wm_) << why_;
    }
    log_ = box.host("output");
    options.insert(options.begin(), {KESTO_PROGRAM, "--window"});
    pid_ = testing_x11::Launch(*server_, options, log_);
    ASSERT_GT(pid_, 0);
  }

  void TearDown() override {
    if (pid_ > 0 && !ended_) testing_x11::WaitExit(pid_);
    wm_.reset();
    XSetErrorHandler(previousHandler_);
  }

  Display* x() const { return server_->display(); }

  // Synthetic input at points of the screen.
  void send(const std::vector<Step>& steps) { testing_x11::Send(x(), DefaultRootWindow(x()), steps); }
  void clickAt(int px, int py) { send(MoveTo(px, py) + Click(1)); }
  void drag(int fromX, int fromY, int toX, int toY) {
    send(MoveTo(fromX, fromY) + std::vector<Step>{{Step::ButtonStep, 1, true}});
    std::this_thread::sleep_for(100ms);
    send(MoveTo((fromX + toX) / 2, (fromY + toY) / 2));
    std::this_thread::sleep_for(100ms);
    send(MoveTo(toX, toY));
    std::this_thread::sleep_for(100ms);
    send({{Step::ButtonStep, 1, false}});
    // A manager's move holds the keyboard until it has taken the release.
    EXPECT_TRUE(WaitFor([this] {
      const bool free = XGrabKeyboard(x(), DefaultRootWindow(x()), False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
      if (free) XUngrabKeyboard(x(), CurrentTime);
      XSync(x(), False);
      return free;
    }));
  }

  bool running() const { return testing_x11::WaitExitWithin(pid_, 300ms) < 0; }
  int exitCode() {
    ended_ = true;
    return testing_x11::WaitExit(pid_);
  }

  std::unique_ptr<Xvfb> server_;
  std::unique_ptr<testing_x11::Openbox> wm_;
  std::string why_, log_;
  pid_t pid_ = -1;
  bool ended_ = false;
  XErrorHandler previousHandler_ = nullptr;
};

// The main window's place at scale 1: 2 dialog units from the left, 3 below the top, 280 x 190
// units, a unit a quarter of the font's width and an eighth of its height.
PixelRect MainPlace(int scale) {
  const display::BitmapFont* font = display::SystemFont();
  const int cw = font->cellWidth(), ch = font->cellHeight();
  return {2 * cw / 4 * scale, 3 * ch / 8 * scale, 280 * cw / 4 * scale, 190 * ch / 8 * scale};
}

TEST_F(Desktop, UnderAWindowManagerEachWindowIsManagedWithTheProgramsOwnFrame) {
  start(true);
  const Window main = testing_x11::WaitForClient(x(), kMainTitle);
  ASSERT_NE(main, 0u) << ReadLog(log_);
  EXPECT_TRUE(WaitFor([&] { return StateOf(x(), main) == IconicState; })) << "it starts iconified";
  EXPECT_EQ(Longs(x(), main, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0})) << "no frame of the manager's";
  EXPECT_FALSE(Longs(x(), main, "_NET_WM_ICON").empty());

  // Its taskbar entry restores it where the program placed it.
  testing_x11::ActivateByPager(x(), main);
  ASSERT_TRUE(WaitFor([&] { return StateOf(x(), main) == NormalState && PlaceOf(x(), main) == MainPlace(1); }))
      << "at " << PlaceOf(x(), main).x << "," << PlaceOf(x(), main).y;
  ASSERT_TRUE(WaitFor([&] { return Longs(x(), DefaultRootWindow(x()), "_NET_ACTIVE_WINDOW") == std::vector<long>{long(main)}; }));

  // Our minimize button iconifies it; the manager's restore brings it back.
  const Look look(1);
  PixelRect at = PlaceOf(x(), main);
  clickAt(at.x + look.buttonX(at.cx, 1), at.y + look.titleY());
  EXPECT_TRUE(WaitFor([&] { return StateOf(x(), main) == IconicState; })) << "our minimize button";
  testing_x11::ActivateByPager(x(), main);
  ASSERT_TRUE(WaitFor([&] { return StateOf(x(), main) == NormalState; }));
  // The manager's iconify, and our maximize fills the work area (the whole screen here).
  testing_x11::IconifyByPager(x(), main);
  EXPECT_TRUE(WaitFor([&] { return StateOf(x(), main) == IconicState; }));
  testing_x11::ActivateByPager(x(), main);
  ASSERT_TRUE(WaitFor([&] { return StateOf(x(), main) == NormalState && PlaceOf(x(), main) == MainPlace(1); }));
  clickAt(at.x + look.buttonX(at.cx, 0), at.y + look.titleY());
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(x(), main) == PixelRect{0, 0, 1024, 768}; })) << "maximized";
  clickAt(look.buttonX(1024, 0), look.titleY());
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(x(), main) == MainPlace(1); })) << "restored";

  // A drag on the title bar moves the X window, by the manager.
  drag(at.x + at.cx / 2, at.y + look.titleY(), at.x + at.cx / 2 + 200, at.y + look.titleY() + 150);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(x(), main) == PixelRect{at.x + 200, at.y + 150, at.cx, at.cy}; }))
      << "at " << PlaceOf(x(), main).x << "," << PlaceOf(x(), main).y;

  // A tool dialog is a top-level window of its own, transient for the main one, on top.
  send(Tap(XK_F10) + Tap(XK_Return) + Tap(XK_f));
  const Window tool = testing_x11::WaitForClient(x(), kFileSearchTitle);
  ASSERT_NE(tool, 0u);
  Window owner = 0;
  EXPECT_TRUE(XGetTransientForHint(x(), tool, &owner));
  EXPECT_EQ(owner, main);
  EXPECT_EQ(Longs(x(), tool, "_NET_FRAME_EXTENTS"), (std::vector<long>{0, 0, 0, 0}));
  // The manager's close of the main window is refused while the tool is open, as Alt+F4 is.
  testing_x11::CloseByPager(x(), main);
  EXPECT_TRUE(running());
  EXPECT_EQ(testing_x11::Clients(x(), kFileSearchTitle).size(), 1u);
  // Exit closes the tool (the middle of its button, 180 dialog units from the left and 1 up
  // from the bottom, 38 x 13); then the manager's close of the main window ends the program.
  const PixelRect dialog = PlaceOf(x(), tool);
  const display::BitmapFont* font = display::SystemFont();
  const int border = look.metrics.dialogBorder;
  clickAt(dialog.x + border + (180 + 19) * font->cellWidth() / 4,
          dialog.y + dialog.cy - border - (2 + 13) * font->cellHeight() / 16);
  EXPECT_TRUE(WaitFor([&] { return testing_x11::Clients(x(), kFileSearchTitle).empty(); }));
  EXPECT_TRUE(WaitFor([&] { return Longs(x(), DefaultRootWindow(x()), "_NET_ACTIVE_WINDOW") == std::vector<long>{long(main)}; }))
      << "the main window is active again, and has the keyboard";
  testing_x11::CloseByPager(x(), main);
  EXPECT_EQ(exitCode(), 0) << ReadLog(log_);
  EXPECT_EQ(ReadLog(log_), "");
}

// Without a manager the program keeps its own icon window at the bottom left of the screen and
// moves its windows itself.
TEST_F(Desktop, WithoutAWindowManagerTheIconWindowAndMovesAreTheProgramsOwn) {
  start(false);
  const Window main = testing_x11::WaitForWindow(x(), kMainTitle);
  ASSERT_NE(main, 0u) << ReadLog(log_);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), main));
  const PixelRect icon = PlaceOf(x(), main);
  EXPECT_EQ(icon.x, 0);
  EXPECT_EQ(icon.y + icon.cy, 768) << "at the bottom left";
  send(MoveTo(icon.x + icon.cx / 2, icon.y + icon.cy / 2) + Click(1) + Click(1));
  ASSERT_TRUE(WaitFor([&] { return PlaceOf(x(), main) == MainPlace(1); })) << "a double click restores it";
  const Look look(1);
  const PixelRect at = MainPlace(1);
  drag(at.x + at.cx / 2, at.y + look.titleY(), at.x + at.cx / 2 + 100, at.y + look.titleY() + 80);
  EXPECT_TRUE(WaitFor([&] { return PlaceOf(x(), main) == PixelRect{at.x + 100, at.y + 80, at.cx, at.cy}; }))
      << "at " << PlaceOf(x(), main).x << "," << PlaceOf(x(), main).y;
  send(testing_x11::With(XK_Alt_L, Tap(XK_F4)));
  EXPECT_EQ(exitCode(), 0) << ReadLog(log_);
  EXPECT_EQ(ReadLog(log_), "");
}

// At scale 2 every window is twice the size, and a click lands where the doubled picture shows
// the control: on File of the menu bar it opens the pull-down, a window of its own.
TEST_F(Desktop, AtScaleTwoTheWindowsAreTwiceTheSizeAndClicksLandOnWhatTheyShow) {
  start(false, {"--scale", "2"});
  const Window main = testing_x11::WaitForWindow(x(), kMainTitle);
  ASSERT_NE(main, 0u) << ReadLog(log_);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), main));
  const PixelRect icon = PlaceOf(x(), main);
  send(MoveTo(icon.x + icon.cx / 2, icon.y + icon.cy / 2) + Click(1) + Click(1));
  // The screen is 512 x 384 of the program's pixels: the window keeps its size and moves to
  // fit as much of itself as it can.
  const PixelRect twice = MainPlace(2);
  ASSERT_TRUE(WaitFor([&] { return PlaceOf(x(), main).cx == twice.cx && PlaceOf(x(), main).cy == twice.cy; }))
      << PlaceOf(x(), main).cx << "x" << PlaceOf(x(), main).cy;
  const Look look(2);
  const PixelRect at = PlaceOf(x(), main);
  const display::BitmapFont* font = display::SystemFont();
  // "File" stands a character in from the left of the menu bar, below the title bar.
  const int menuY = at.y + (look.metrics.sizeBorder + look.metrics.titleBarHeight + look.metrics.menuBarHeight / 2) * 2;
  const int fileX = at.x + (look.metrics.sizeBorder + 2 * font->cellWidth()) * 2;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned before = 0, after = 0;
  XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &before);
  XFree(children);
  clickAt(fileX, menuY);
  EXPECT_TRUE(WaitFor([&] {
    XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &after);
    bool popup = false;
    for (unsigned i = 0; i < after; ++i) {
      XWindowAttributes a;
      popup |= XGetWindowAttributes(x(), children[i], &a) && a.override_redirect && a.map_state == IsViewable &&
               a.x >= at.x && a.y > menuY;
    }
    XFree(children);
    return popup;
  })) << "the pull-down of File";
  // A click on the empty screen beside it is a click outside the menu: the menu closes.
  const auto menus = [&] {
    unsigned count = 0, shown = 0;
    XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      shown += XGetWindowAttributes(x(), children[i], &a) && a.override_redirect && a.map_state == IsViewable;
    }
    XFree(children);
    return shown;
  };
  clickAt(1000, 740);
  EXPECT_TRUE(WaitFor([&] { return menus() == 0; })) << "the pull-down closes";
  send(testing_x11::With(XK_Alt_L, Tap(XK_F4)));
  EXPECT_EQ(exitCode(), 0) << ReadLog(log_);
}

}  // namespace
