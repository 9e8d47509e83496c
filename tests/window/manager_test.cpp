// The program on the desktop as a user meets it: under a real window manager (openbox), with
// none, and at scale 2. Which X windows exist and with which properties, iconify and restore
// both ways, moves, the manager's close, the exit code and what a grab of the screen shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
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
using testing_x11::OnPath;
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
    pm::SetSystemMetrics({true, font->averageWidth(), font->height()});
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

  // Clicks Exit of the File Search dialog at scale 1: the middle of its button, 180 dialog
  // units from the left and 1 up from the bottom, 38 x 13.
  void exitTool(Window tool) {
    const PixelRect dialog = PlaceOf(x(), tool);
    const display::BitmapFont* font = display::SystemFont();
    const int border = Look(1).metrics.dialogBorder;
    clickAt(dialog.x + border + (180 + 19) * font->averageWidth() / 4,
            dialog.y + dialog.cy - border - (2 + 13) * font->height() / 16);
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
  const int cw = font->averageWidth(), ch = font->height();
  return {2 * cw / 4 * scale, 3 * ch / 8 * scale, 280 * cw / 4 * scale, 190 * ch / 8 * scale};
}

// The pixels of an XWD file of true colour (8 bits a channel); empty when it is not one.
display::PixelSurface ReadXwd(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto field = [&bytes](size_t i) {
    uint32_t v = 0;
    for (size_t b = 0; b < 4; ++b) v = v << 8 | static_cast<uint8_t>(bytes[i * 4 + b]);
    return v;
  };
  constexpr size_t kHeaderFields = 25;
  if (bytes.size() < kHeaderFields * 4) return display::PixelSurface();
  const uint32_t width = field(4), height = field(5), msbFirst = field(7), bitsPerPixel = field(11),
                 stride = field(12), red = field(14), green = field(15), blue = field(16);
  const size_t start = field(0) + size_t{field(19)} * 12;  // the header, then the colours
  const size_t pixelBytes = bitsPerPixel / 8;
  if ((bitsPerPixel != 24 && bitsPerPixel != 32) || !red || !green || !blue ||
      start + size_t{stride} * height > bytes.size()) {
    return display::PixelSurface();
  }
  display::PixelSurface surface(static_cast<int>(width), static_cast<int>(height));
  const auto channel = [](uint32_t p, uint32_t mask) { return static_cast<uint8_t>((p & mask) >> __builtin_ctz(mask)); };
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const char* at = bytes.data() + start + size_t{y} * stride + x * pixelBytes;
      uint32_t p = 0;
      for (size_t b = 0; b < pixelBytes; ++b) {
        p = p << 8 | static_cast<uint8_t>(at[msbFirst ? b : pixelBytes - 1 - b]);
      }
      surface.set(static_cast<int>(x), static_cast<int>(y), display::Rgb(channel(p, red), channel(p, green), channel(p, blue)));
    }
  }
  return surface;
}

// The part of the surface in the rectangle (which lies on it).
display::PixelSurface Part(const display::PixelSurface& surface, const PixelRect& r) {
  display::PixelSurface part(r.cx, r.cy);
  for (int y = 0; y < r.cy; ++y) std::copy_n(surface.row(r.y + y) + r.x, r.cx, part.row(y));
  return part;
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
  // Exit closes the tool; then the manager's close of the main window ends the program.
  exitTool(tool);
  EXPECT_TRUE(WaitFor([&] { return testing_x11::Clients(x(), kFileSearchTitle).empty(); }));
  EXPECT_TRUE(WaitFor([&] { return Longs(x(), DefaultRootWindow(x()), "_NET_ACTIVE_WINDOW") == std::vector<long>{long(main)}; }))
      << "the main window is active again, and has the keyboard";
  testing_x11::CloseByPager(x(), main);
  EXPECT_EQ(exitCode(), 0) << ReadLog(log_);
  EXPECT_EQ(ReadLog(log_), "");
}

// Each new window shows its picture on the screen, also to a grabber that reads the screen
// window by window through each one's colormap (xwd): the main window's first restore from
// iconified, a tool dialog that stands within it, and a message box over the dialog.
TEST_F(Desktop, UnderAWindowManagerEachNewWindowShowsItsPictureOnTheScreen) {
  const std::string xwd = OnPath("xwd");
  if (xwd.empty()) GTEST_SKIP() << "xwd is not installed (scripts/setup --tests)";
  start(true);
  const std::string grab = box.host("screen.xwd"), grabLog = box.host("xwd-output");
  const auto showsOnScreen = [&](Window w) {
    return WaitFor([&] {
      const display::PixelSurface own = testing_x11::Grab(x(), w);
      if (own.width() == 0 || testing_x11::WaitExit(testing_x11::Launch(*server_, {xwd, "-root", "-silent", "-out", grab}, grabLog)) != 0) {
        return false;
      }
      const display::PixelSurface screen = ReadXwd(grab);
      const PixelRect at = PlaceOf(x(), w);
      return at.intersect(screen.bounds()) == at && testing_x11::DifferingPixels(Part(screen, at), own) == 0;
    });
  };
  const Window main = testing_x11::WaitForClient(x(), kMainTitle);
  ASSERT_NE(main, 0u) << ReadLog(log_);
  testing_x11::ActivateByPager(x(), main);
  ASSERT_TRUE(WaitFor([&] { return StateOf(x(), main) == NormalState; }));
  EXPECT_TRUE(showsOnScreen(main)) << "the main window restored";

  send(Tap(XK_F10) + Tap(XK_Return) + Tap(XK_f));
  const Window tool = testing_x11::WaitForClient(x(), kFileSearchTitle);
  ASSERT_NE(tool, 0u);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), tool));
  EXPECT_TRUE(showsOnScreen(tool)) << "the tool dialog within the main window";

  // A path on a drive that does not answer is refused in a message box.
  send(Tap(XK_Tab) + testing_x11::Type("Z:\\") + Tap(XK_Return));
  const Window message = testing_x11::WaitForClient(x(), "Kesto Error");
  ASSERT_NE(message, 0u);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), message));
  EXPECT_TRUE(showsOnScreen(message)) << "the message box";

  send(Tap(XK_Return));
  // Off the manager's list is not yet off the screen: the message box's frame stands over the
  // dialog until the manager has given the activation back to the dialog.
  EXPECT_TRUE(WaitFor([&] {
    return testing_x11::Clients(x(), "Kesto Error").empty() &&
           Longs(x(), DefaultRootWindow(x()), "_NET_ACTIVE_WINDOW") == std::vector<long>{long(tool)};
  }));
  exitTool(tool);
  EXPECT_TRUE(WaitFor([&] { return testing_x11::Clients(x(), kFileSearchTitle).empty(); }));
  testing_x11::CloseByPager(x(), main);
  EXPECT_EQ(exitCode(), 0) << ReadLog(log_);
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
  const int fileX = at.x + (look.metrics.sizeBorder + 2 * font->averageWidth()) * 2;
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
