// The Xlib backend on a private Xvfb: what it shows is grabbed back and compared pixel for
// pixel, and synthetic input (XTest) comes out as the events the terminal backend gives.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/font.h"
#include "platform/display/png.h"
#include "platform/display/x11/x11_backend.h"
#include "support/keyevents.h"
#include "window/synthetic.h"
#include "window/server_suite.h"
#include "window/xvfb.h"
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace {

using display::InputEvent;
using display::Key;
using display::KeyEvent;
using display::MouseAction;
using display::MouseButton;
using display::MouseEvent;
using display::PixelRect;
using display::PixelSurface;
using display::x11::X11Backend;
using namespace std::chrono_literals;
using testing_x11::Click;
using testing_x11::MoveTo;
using testing_x11::Step;
using testing_x11::Tap;
using testing_x11::With;
using testing_x11::Longs;
using testing_x11::Text;
using testing_x11::Xvfb;
using testing_x11::operator+;

using testing_keys::C;
using testing_keys::K;

// The one window of the fixture, the window system's handle 1.
constexpr uint32_t kId = 1;

MouseEvent M(MouseButton button, MouseAction action, int x, int y, int clicks = 1) {
  MouseEvent m;
  m.surface = kId;
  m.button = button;
  m.action = action;
  m.x = x;
  m.y = y;
  m.clicks = clicks;
  return m;
}

std::string Describe(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::Key:
      return "key " + std::to_string(static_cast<int>(e.key.key)) + " ch " +
             std::to_string(static_cast<uint32_t>(e.key.ch)) + (e.key.shift ? " shift" : "") +
             (e.key.ctrl ? " ctrl" : "") + (e.key.alt ? " alt" : "");
    case InputEvent::Kind::Mouse:
      return "mouse " + std::to_string(static_cast<int>(e.mouse.button)) + " action " +
             std::to_string(static_cast<int>(e.mouse.action)) + " at " +
             std::to_string(e.mouse.x) + "," + std::to_string(e.mouse.y) + " clicks " +
             std::to_string(e.mouse.clicks) + (e.mouse.ctrl ? " ctrl" : "") + " in " +
             std::to_string(e.mouse.surface);
    case InputEvent::Kind::Resize:
      return "resize";
    case InputEvent::Kind::Paste:
      return "paste " + e.text;
    case InputEvent::Kind::Window:
      return "window " + std::to_string(static_cast<int>(e.window.what)) + " of " +
             std::to_string(e.window.surface) + " at " + std::to_string(e.window.place.x) + "," +
             std::to_string(e.window.place.y) + " " + std::to_string(e.window.place.cx) + "x" +
             std::to_string(e.window.place.cy);
  }
  return "?";
}

// Comparing the lists of lines checks the number and order of the events along with their
// contents.
std::vector<std::string> Lines(const std::vector<InputEvent>& events) {
  std::vector<std::string> lines;
  for (const auto& e : events) lines.push_back(Describe(e));
  return lines;
}

// A picture with every kind of pixel the window system draws: fills, lines and text.
PixelSurface Picture(int width, int height) {
  PixelSurface s(width, height, display::Rgb(0xC0, 0xC0, 0xC0));
  s.fill({0, 0, width, 18}, display::Rgb(0x00, 0x00, 0x80));
  s.fill({20, 40, 200, 1}, display::Rgb(0x80, 0x80, 0x80));
  s.fill({20, 41, 1, 100}, display::Rgb(0xFF, 0xFF, 0xFF));
  for (int x = 0; x < width; x += 3) s.set(x, height - 1, display::Rgb(0x12, 0x34, 0x56));
  const display::BitmapFont* font = display::SystemFont();
  const std::u32string text = U"Kesto: File Search \u00c4\u00d6\u00dc 0123456789 *.*";
  for (int i = 0, x = 24; i < static_cast<int>(text.size()); x += font->advance(text[i++])) {
    font->draw(s, x, 60, text[i], display::Rgb(0, 0, 0), s.bounds());
    font->draw(s, x, 1, text[i], display::Rgb(0xFF, 0xFF, 0xFF), s.bounds());
  }
  return s;
}

class X11BackendTest : public testing_x11::ServerSuite {
 protected:
  void SetUp() override {
    ServerSuite::SetUp();
    if (!HasServer()) return;
    std::string error;
    ASSERT_TRUE(backend_.open(server_->name().c_str(), &error, 1)) << error;
    backend_.showSurfaces({info_});
    window_ = backend_.window(kId);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(testing_x11::WaitViewable(x(), window_));
    XSetInputFocus(x(), window_, RevertToPointerRoot, CurrentTime);
    drain();
  }

  Display* x() const { return server_->display(); }

  // The events that come within a few seconds, up to count, and any that follow them within a
  // moment (so that an event too many shows).
  std::vector<InputEvent> collect(size_t count) {
    // Makes sure the server has handled what the test asked for over its own connection before the
    // wait begins.
    XSync(x(), False);
    std::vector<InputEvent> events;
    // The first loop gives slow events up to 3 seconds but leaves as soon as count is reached. The
    // short polls of 50 ms keep the deadline checked, and a poll that times out is harmless
    // because readEvent is tried anyway.
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (events.size() < count && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{backend_.inputFd(), POLLIN, 0};
      poll(&ready, 1, 50);
      for (InputEvent e; events.size() < count && backend_.readEvent(e);) events.push_back(e);
    }
    // Runs until the descriptor has been quiet for 100 ms. With a count of 0 the loop above is
    // skipped and this is all that happens, which is what drain relies on.
    for (pollfd ready{backend_.inputFd(), POLLIN, 0}; poll(&ready, 1, 100) > 0;) {
      for (InputEvent e; backend_.readEvent(e);) events.push_back(e);
    }
    return events;
  }

  // Takes whatever came so far, until the input has been quiet for a moment.
  void drain() { collect(0); }

  void send(const std::vector<Step>& steps) { testing_x11::Send(x(), window_, steps); }

  display::SurfaceInfo info_ = [] {
    display::SurfaceInfo info;
    info.id = kId;
    info.title = "Kesto - Ä";
    info.place = {0, 0, 640, 400};
    info.active = true;
    info.minWidth = 120;
    info.minHeight = 40;
    return info;
  }();
  X11Backend backend_;
  Window window_ = 0;
};

TEST_F(X11BackendTest, TheScreenIsTheServersAndEachWindowTellsTheManagerWhatItIs) {
  const display::BitmapFont* font = display::SystemFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(backend_.metrics(), (display::Metrics{true, font->averageWidth(), font->height()}));
  EXPECT_EQ(backend_.width(), 1024);
  EXPECT_EQ(backend_.height(), 768);
  EXPECT_EQ(backend_.workArea(), (PixelRect{0, 0, 1024, 768})) << "no manager, no panels";
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(x(), window_, &attributes));
  EXPECT_EQ(attributes.width, 640);
  EXPECT_EQ(attributes.height, 400);

  EXPECT_EQ(Text(x(), window_, "_NET_WM_NAME"), "Kesto - Ä");
  XClassHint hint{};
  ASSERT_TRUE(XGetClassHint(x(), window_, &hint));
  EXPECT_STREQ(hint.res_name, "kesto");
  EXPECT_STREQ(hint.res_class, "Kesto");
  XFree(hint.res_name);
  XFree(hint.res_class);
  EXPECT_EQ(Longs(x(), window_, "_NET_WM_PID"), std::vector<long>{getpid()});
  EXPECT_EQ(Longs(x(), window_, "_MOTIF_WM_HINTS"), (std::vector<long>{2, 0, 0, 0, 0})) << "no decorations";
  XWMHints* hints = XGetWMHints(x(), window_);
  ASSERT_NE(hints, nullptr);
  EXPECT_EQ(hints->window_group, backend_.leader()) << "the program's windows are one group";
  XFree(hints);
  XSizeHints size{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(x(), window_, &size, &supplied));
  EXPECT_EQ(size.min_width, 120);
  EXPECT_EQ(size.min_height, 40);
  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_TRUE(XGetWMProtocols(x(), window_, &protocols, &count));
  for (const char* protocol : {"WM_DELETE_WINDOW", "WM_TAKE_FOCUS"}) {
    EXPECT_EQ(std::count(protocols, protocols + count, XInternAtom(x(), protocol, False)), 1) << protocol;
  }
  XFree(protocols);

  // The icon at 16, 32 and 48 pixels, each its size and its pixels.
  backend_.setIcon(PixelSurface(32, 32, display::Rgb(0xFF, 0, 0)));
  XSync(x(), False);
  std::vector<long> icon;
  for (int i = 0; i < 100 && icon.empty(); ++i, std::this_thread::sleep_for(10ms)) icon = Longs(x(), window_, "_NET_WM_ICON");
  ASSERT_EQ(icon.size(), 3u * 2 + 16 * 16 + 32 * 32 + 48 * 48);
  EXPECT_EQ(icon[0], 16);
  EXPECT_EQ(icon[2 + 16 * 16], 32);
  EXPECT_EQ(static_cast<uint32_t>(icon[2]), 0xFFFF0000u);

  // A dialog is transient for its owner; a menu is no business of a manager's.
  display::SurfaceInfo dialog = info_, menu = info_;
  dialog.id = 2, dialog.owner = kId, dialog.role = display::SurfaceInfo::Role::Owned, dialog.place = {50, 50, 200, 100};
  menu.id = 3, menu.owner = kId, menu.role = display::SurfaceInfo::Role::Popup, menu.place = {10, 30, 80, 60};
  backend_.showSurfaces({menu, dialog, info_});
  XSync(x(), False);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), backend_.window(2)));
  Window owner = 0;
  EXPECT_TRUE(XGetTransientForHint(x(), backend_.window(2), &owner));
  EXPECT_EQ(owner, window_);
  ASSERT_TRUE(XGetWindowAttributes(x(), backend_.window(3), &attributes));
  EXPECT_TRUE(attributes.override_redirect);
  // Without a manager the server stacks them as the window system does.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  ASSERT_TRUE(XQueryTree(x(), DefaultRootWindow(x()), &root, &parent, &children, &n));
  std::vector<Window> stacked(children, children + n);
  XFree(children);
  std::erase_if(stacked, [&](Window w) { return w != window_ && w != backend_.window(2) && w != backend_.window(3); });
  EXPECT_EQ(stacked, (std::vector<Window>{window_, backend_.window(2), backend_.window(3)})) << "bottom first";
  // The same windows shown again in the same order, one of them moved, are the windows they were.
  const Window dialogWindow = backend_.window(2);
  dialog.place = {60, 70, 200, 100};
  backend_.showSurfaces({menu, dialog, info_});
  EXPECT_EQ(backend_.window(2), dialogWindow);
  backend_.showSurfaces({info_});
  EXPECT_EQ(backend_.window(2), 0u);
}

TEST_F(X11BackendTest, ShowsTheSurfacePixelForPixelAndSendsOnlyTheDamage) {
  PixelSurface surface = Picture(640, 400);
  backend_.presentSurface(kId, surface, {surface.bounds()});
  EXPECT_EQ(testing_x11::DifferingPixels(testing_x11::GrabShowing(x(), window_, surface), surface), 0);

  // A change outside the damaged rectangles is not sent: the window keeps what it showed.
  PixelSurface expected = surface;
  const PixelRect damaged{100, 100, 50, 20};
  expected.fill(damaged, display::Rgb(0xFF, 0, 0));
  surface.fill(damaged, display::Rgb(0xFF, 0, 0));
  surface.fill({300, 300, 10, 10}, display::Rgb(0, 0xFF, 0));
  backend_.presentSurface(kId, surface, {damaged});
  EXPECT_EQ(testing_x11::DifferingPixels(testing_x11::GrabShowing(x(), window_, expected), expected),
            0);
}

TEST_F(X11BackendTest, ShowsItsCopyAgainWhereTheWindowWasExposed) {
  const PixelSurface surface = Picture(640, 400);
  backend_.presentSurface(kId, surface, {surface.bounds()});
  ASSERT_EQ(testing_x11::GrabShowing(x(), window_, surface), surface);
  // Unmapped and mapped again, the window has lost its contents (Xvfb keeps no backing
  // store): only the backend's own copy can bring them back.
  XUnmapWindow(x(), window_);
  XMapWindow(x(), window_);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), window_));
  const PixelSurface shown = testing_x11::GrabShowing(x(), window_, surface, [this] {
    for (InputEvent e; backend_.readEvent(e);) {
    }
  });
  EXPECT_EQ(testing_x11::DifferingPixels(shown, surface), 0);
}

// A move or size that another client makes is the window system's to follow; once it has the
// new place, what it presents fills the window.
TEST_F(X11BackendTest, AMoveOrSizeByOthersIsAPlacement) {
  XMoveResizeWindow(x(), window_, 30, 40, 800, 600);
  const auto events = collect(1);
  display::WindowEvent placed{display::WindowEvent::What::Placed, kId, {30, 40, 800, 600}};
  EXPECT_EQ(Lines(events), Lines({display::WindowInput(placed)}));
  info_.place = placed.place;
  backend_.showSurfaces({info_});
  const PixelSurface surface = Picture(800, 600);
  backend_.presentSurface(kId, surface, {surface.bounds()});
  EXPECT_EQ(testing_x11::DifferingPixels(testing_x11::GrabShowing(x(), window_, surface), surface), 0);
  EXPECT_TRUE(collect(0).empty()) << "the window system's own placement is no event";
}

// A modifier held around a key gives no event of its own, but Alt pressed and released alone does.
// Shift is folded into the result where that has its own form: Shift+Tab is BackTab and Shift+a is
// A, both without the shift flag, while Shift+F1 keeps it.
TEST_F(X11BackendTest, KeysComeAsTheTerminalGivesThem) {
  // The flags after the key are shift, ctrl and alt for K, but ctrl and alt for C, so C(U'x',
  // false, true) is Alt+x.
  const struct {
    const char* name;
    std::vector<Step> steps;
    KeyEvent expected;
  } cases[] = {
      {"Enter", Tap(XK_Return), K(Key::Enter)},
      {"keypad Enter", Tap(XK_KP_Enter), K(Key::Enter)},
      {"Esc", Tap(XK_Escape), K(Key::Esc)},
      {"Ctrl+Esc", With(XK_Control_L, Tap(XK_Escape)), K(Key::Esc, false, true)},
      {"F1", Tap(XK_F1), K(Key::F1)},
      {"Shift+F1", With(XK_Shift_L, Tap(XK_F1)), K(Key::F1, true)},
      {"Alt+F4", With(XK_Alt_L, Tap(XK_F4)), K(Key::F4, false, false, true)},
      {"F12", Tap(XK_F12), K(Key::F12)},
      {"Alt+x", With(XK_Alt_L, Tap(XK_x)), C(U'x', false, true)},
      {"Alt alone", Tap(XK_Alt_L), K(Key{}, false, false, true)},  // Key::None: Xlib defines None
      {"Shift+Tab", With(XK_Shift_L, Tap(XK_Tab)), K(Key::BackTab)},
      {"Tab", Tap(XK_Tab), K(Key::Tab)},
      {"a", Tap(XK_a), C(U'a')},
      {"Shift+a", With(XK_Shift_L, Tap(XK_a)), C(U'A')},
      {"Ctrl+a", With(XK_Control_L, Tap(XK_a)), C(U'a', true)},
      {"space", Tap(XK_space), C(U' ')},
      {"Backspace", Tap(XK_BackSpace), K(Key::Backspace)},
      {"Delete", Tap(XK_Delete), K(Key::Delete)},
      {"Insert", Tap(XK_Insert), K(Key::Insert)},
      {"Home", Tap(XK_Home), K(Key::Home)},
      {"End", Tap(XK_End), K(Key::End)},
      {"Page Down", Tap(XK_Next), K(Key::PageDown)},
      {"Shift+Up", With(XK_Shift_L, Tap(XK_Up)), K(Key::Up, true)},
      {"Left", Tap(XK_Left), K(Key::Left)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The steps release whatever they press, so no modifier is left down for the next case.
    send(c.steps);
    // Asking for one event still gathers any that follow, so a stray event from the modifier or
    // from the release fails the comparison.
    const auto events = collect(1);
    EXPECT_EQ(Lines(events), Lines({KeyInput(c.expected)}));
  }
}

// The wheel is buttons 4 and 5 to X and gives a press without a release. In a double click the
// second press carries the count 2 and its release goes back to 1. A move names the left button
// while it is held, as in the drag, and no button otherwise.
TEST_F(X11BackendTest, MouseComesInPixelsWithDoubleClicks) {
  using B = MouseButton;
  using A = MouseAction;
  const struct {
    const char* name;
    int x, y;
    std::vector<Step> steps;
    std::vector<MouseEvent> expected;
  } cases[] = {
      {"left click", 123, 45, Click(1), {M(B::Left, A::Press, 123, 45), M(B::Left, A::Release, 123, 45)}},
      {"right click", 300, 200, Click(3), {M(B::Right, A::Press, 300, 200), M(B::Right, A::Release, 300, 200)}},
      {"middle click", 10, 390, Click(2), {M(B::Middle, A::Press, 10, 390), M(B::Middle, A::Release, 10, 390)}},
      {"wheel up", 500, 100, Click(4), {M(B::WheelUp, A::Press, 500, 100)}},
      {"wheel down", 500, 150, Click(5), {M(B::WheelDown, A::Press, 500, 150)}},
      {"double click", 200, 300, Click(1) + Click(1),
       {M(B::Left, A::Press, 200, 300), M(B::Left, A::Release, 200, 300),
        M(B::Left, A::Press, 200, 300, 2), M(B::Left, A::Release, 200, 300)}},
      {"drag", 50, 50,
       std::vector<Step>{{Step::ButtonStep, 1, true}} + MoveTo(70, 61) +
           std::vector<Step>{{Step::ButtonStep, 1, false}},
       {M(B::Left, A::Press, 50, 50), M(B::Left, A::Move, 70, 61), M(B::Left, A::Release, 70, 61)}},
      {"move", 400, 300, MoveTo(401, 333), {M(B{}, A::Move, 401, 333)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer is brought to the start and that motion drained, so the expected lists begin
    // with the case's own steps. The places lie apart, which keeps a press from counting as the
    // second click of an earlier case.
    send(MoveTo(c.x, c.y));
    drain();
    send(c.steps);
    std::vector<InputEvent> expected;
    for (const auto& m : c.expected) expected.push_back(MouseInput(m));
    EXPECT_EQ(Lines(collect(expected.size())), Lines(expected));
  }
  // A press with Ctrl held carries it.
  send(MoveTo(600, 20));
  drain();
  send(With(XK_Control_L, Click(1)));
  MouseEvent press = M(B::Left, A::Press, 600, 20), release = M(B::Left, A::Release, 600, 20);
  // The release carries Ctrl as well, because the key comes up after the button. Ctrl itself must
  // give no event, or collect would return more than two.
  press.ctrl = release.ctrl = true;
  EXPECT_EQ(Lines(collect(2)), Lines({MouseInput(press), MouseInput(release)}));
}

TEST_F(X11BackendTest, TheWindowManagersCloseIsACloseOfThatWindow) {
  testing_x11::CloseByWindowManager(x(), window_);
  EXPECT_EQ(Lines(collect(1)), Lines({display::WindowInput({display::WindowEvent::What::Close, kId, {}})}));
}

// A manager may offer the focus and unmap the window before the program has read the offer:
// the server refuses that focus, which is no fault to report. The move after the unmap makes
// the backend ask the server about the window, so the refusal has come back by its placement.
TEST_F(X11BackendTest, AFocusOfferedToAWindowUnmappedMeanwhileIsNoFault) {
  XEvent offer{};
  offer.xclient.type = ClientMessage;
  offer.xclient.window = window_;
  offer.xclient.message_type = XInternAtom(x(), "WM_PROTOCOLS", False);
  offer.xclient.format = 32;
  offer.xclient.data.l[0] = static_cast<long>(XInternAtom(x(), "WM_TAKE_FOCUS", False));
  offer.xclient.data.l[1] = CurrentTime;
  XSendEvent(x(), window_, False, NoEventMask, &offer);
  XUnmapWindow(x(), window_);
  XMoveWindow(x(), window_, 30, 40);
  testing::internal::CaptureStderr();
  const auto events = collect(1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  display::WindowEvent placed{display::WindowEvent::What::Placed, kId, {30, 40, 640, 400}};
  EXPECT_EQ(Lines(events), Lines({display::WindowInput(placed)}));
}

// At scale 2 every pixel is shown twice each way and the pointer's place halved: the window
// system's screen is half the server's.
TEST_F(X11BackendTest, AtScaleTwoEachPixelIsFourAndClicksLandOnWhatTheyShow) {
  X11Backend scaled;
  std::string error;
  ASSERT_TRUE(scaled.open(server_->name().c_str(), &error, 2)) << error;
  EXPECT_EQ(scaled.scale(), 2);
  EXPECT_EQ(scaled.width(), 512);
  EXPECT_EQ(scaled.height(), 384);
  display::SurfaceInfo info = info_;
  info.place = {100, 50, 160, 100};
  scaled.showSurfaces({info});
  const Window window = scaled.window(kId);
  ASSERT_TRUE(testing_x11::WaitViewable(x(), window));
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(x(), window, &attributes));
  EXPECT_EQ(attributes.x, 200);
  EXPECT_EQ(attributes.y, 100);
  EXPECT_EQ(attributes.width, 320);
  EXPECT_EQ(attributes.height, 200);
  const PixelSurface picture = Picture(160, 100);
  PixelSurface doubled(320, 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) doubled.set(x, y, picture.at(x / 2, y / 2));
  }
  scaled.presentSurface(kId, picture, {picture.bounds()});
  const PixelSurface shown = testing_x11::GrabShowing(x(), window, doubled, [&scaled] {
    for (InputEvent e; scaled.readEvent(e);) {
    }
  });
  EXPECT_EQ(testing_x11::DifferingPixels(shown, doubled), 0);
  XSetInputFocus(x(), window, RevertToPointerRoot, CurrentTime);
  testing_x11::Send(x(), window, MoveTo(41, 61) + Click(1));
  XSync(x(), False);
  std::vector<std::string> lines;
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (lines.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{scaled.inputFd(), POLLIN, 0};
    poll(&ready, 1, 50);
    for (InputEvent e; scaled.readEvent(e);) {
      if (e.kind == InputEvent::Kind::Mouse) lines.push_back(Describe(e));
    }
  }
  EXPECT_EQ(lines, Lines({MouseInput(M(MouseButton{}, MouseAction::Move, 120, 80)),
                          MouseInput(M(MouseButton::Left, MouseAction::Press, 120, 80)),
                          MouseInput(M(MouseButton::Left, MouseAction::Release, 120, 80))}));
}

// The pointer over the window as the server draws it: its size, hot spot and pixels.
std::vector<unsigned long> PointerImage(Display* display) {
  // Xlib returns the image in one allocation that XFree releases together with its pixels, so they
  // are copied out first. On failure the result is an empty list.
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return {};
  std::vector<unsigned long> shape = {image->width, image->height, image->xhot, image->yhot};
  // The pixels come as one unsigned long each whatever the size of a long, so width times height
  // is the number of elements.
  shape.insert(shape.end(), image->pixels, image->pixels + image->width * image->height);
  XFree(image);
  return shape;
}

TEST_F(X11BackendTest, PointerShapesAreTheWindowSystemsOwn) {
  // The server shows the shape of the window under the pointer, so the pointer has to be over this
  // one before the images are read.
  send(MoveTo(200, 200));
  std::vector<std::vector<unsigned long>> shapes;
  // Arrow comes again at the end to show that a shape can be returned to. No shape follows itself,
  // which the wait below depends on: it looks for an image that differs from the last.
  for (auto shape : {display::PointerShape::Arrow, display::PointerShape::Wait,
                     display::PointerShape::Text, display::PointerShape::Arrow}) {
    backend_.setPointer(shape);
    XSync(x(), False);
    // The backend's request travels on its own connection: wait for the change.
    auto image = PointerImage(x());
    // Waits up to about a second, 100 times 10 ms. The first shape has no earlier image to differ
    // from and is taken as it is; a shape that does not change is recorded too, and the
    // comparisons below then fail.
    for (int i = 0; i < 100 && !shapes.empty() && image == shapes.back(); ++i) {
      std::this_thread::sleep_for(10ms);
      image = PointerImage(x());
    }
    shapes.push_back(image);
  }
  // An empty image would mean that the server gave none, and comparing such lists would say
  // nothing about the shapes.
  ASSERT_FALSE(shapes[0].empty());
  EXPECT_NE(shapes[0], shapes[1]);
  EXPECT_NE(shapes[1], shapes[2]);
  EXPECT_NE(shapes[0], shapes[2]);
  EXPECT_EQ(shapes[3], shapes[0]);
}

// A loop that takes one event at a time must still see the next one although Xlib has already
// read it from the connection; and once all are taken, the descriptor is quiet.
TEST_F(X11BackendTest, NoEventWaitsUnseenInXlibsQueue) {
  // Both keys are sent before anything is read, so reading a may bring b into Xlib's queue and
  // leave the connection itself with nothing to poll.
  send(Tap(XK_a) + Tap(XK_b));
  pollfd ready{backend_.inputFd(), POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 3000), 1);
  InputEvent first;
  ASSERT_TRUE(backend_.readEvent(first));
  EXPECT_EQ(Describe(first), Describe(KeyInput(C(U'a'))));
  // The descriptor must be readable again although a single event was taken, or a loop waiting on
  // it would sleep with b pending.
  ASSERT_EQ(poll(&ready, 1, 3000), 1);
  EXPECT_EQ(Lines(collect(1)), Lines({KeyInput(C(U'b'))}));
  // A descriptor that stayed readable with nothing left would make such a loop spin.
  EXPECT_EQ(poll(&ready, 1, 100), 0);
}

// The screen's resources name its resolution: the scale follows them.
TEST_F(X11BackendTest, TheScaleIsTheOneXftDpiAsksFor) {
  const Window root = DefaultRootWindow(x());
  const std::string resources = "Xcursor.size:\t48\nXft.dpi:\t192\n";
  XChangeProperty(x(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(x(), False);
  X11Backend chosen;
  std::string error;
  const bool opened = chosen.open(server_->name().c_str(), &error);
  XDeleteProperty(x(), root, XA_RESOURCE_MANAGER);
  XSync(x(), False);
  ASSERT_TRUE(opened) << error;
  EXPECT_EQ(chosen.scale(), 2);
  EXPECT_EQ(chosen.width(), 512);
  X11Backend fromSize;
  ASSERT_TRUE(fromSize.open(server_->name().c_str(), &error)) << error;
  EXPECT_EQ(fromSize.scale(), 1) << "the server's own size says about 100 dpi";
}

// Every golden image shown at scale 2 is that image with each pixel doubled each way; each is
// shown in tiles that fit the server's screen at that scale.
TEST_F(X11BackendTest, EveryGoldenAtScaleTwoIsTheGoldenWithEachPixelDoubled) {
  X11Backend scaled;
  std::string error;
  ASSERT_TRUE(scaled.open(server_->name().c_str(), &error, 2)) << error;
  const int tileCx = scaled.width(), tileCy = scaled.height();
  uint32_t id = 100;
  int goldens = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KESTO_GOLDEN_DIR)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().filename().string());
    PixelSurface golden;
    ASSERT_TRUE(display::ReadPng(entry.path().string(), golden, error)) << error;
    ++goldens;
    for (int ty = 0; ty < golden.height(); ty += tileCy) {
      for (int tx = 0; tx < golden.width(); tx += tileCx) {
        PixelSurface tile(std::min(tileCx, golden.width() - tx), std::min(tileCy, golden.height() - ty));
        PixelSurface doubled(2 * tile.width(), 2 * tile.height());
        for (int y = 0; y < doubled.height(); ++y) {
          for (int x = 0; x < doubled.width(); ++x) doubled.set(x, y, golden.at(tx + x / 2, ty + y / 2));
        }
        for (int y = 0; y < tile.height(); ++y) {
          for (int x = 0; x < tile.width(); ++x) tile.set(x, y, golden.at(tx + x, ty + y));
        }
        display::SurfaceInfo info = info_;
        info.id = ++id;
        info.place = tile.bounds();
        scaled.showSurfaces({info});
        const Window window = scaled.window(info.id);
        ASSERT_TRUE(testing_x11::WaitViewable(x(), window));
        scaled.presentSurface(info.id, tile, {tile.bounds()});
        const PixelSurface grabbed = testing_x11::GrabShowing(x(), window, doubled, [&scaled] {
          for (InputEvent e; scaled.readEvent(e);) {
          }
        });
        EXPECT_EQ(testing_x11::DifferingPixels(grabbed, doubled), 0) << "the tile at " << tx << "," << ty;
      }
    }
  }
  EXPECT_GT(goldens, 20);
}

TEST(X11BackendLost, EndsTheProgramWithAMessage) {
  // Other tests of this program run the program's threads: the child starts afresh rather than
  // as a fork of a process that has them. It starts the server it kills itself, and leaves
  // through exit(), which stops that server's remains (the Xvfb helper).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!testing_x11::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup --tests)";
  const auto useUntilLost = [] {
    std::string why;
    auto server = Xvfb::Start(&why);
    X11Backend backend;
    if (!server || !backend.open(server->name().c_str(), &why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      std::exit(3);
    }
    display::SurfaceInfo info;
    info.id = kId;
    info.place = {0, 0, 64, 32};
    backend.showSurfaces({info});
    ::kill(server->pid(), SIGKILL);
    for (;;) {
      pollfd ready{backend.inputFd(), POLLIN, 0};
      poll(&ready, 1, 1000);
      InputEvent e;
      backend.readEvent(e);
    }
  };
  EXPECT_EXIT(useUntilLost(),
      ::testing::ExitedWithCode(1), "connection to the display was lost");
}

// A failed open returns false with a message naming the display and leaves the process running,
// unlike a connection lost later.
TEST(X11BackendOpen, SaysWhyWithoutADisplay) {
  X11Backend backend;
  std::string error;
  EXPECT_FALSE(backend.open(":4094", &error));
  EXPECT_EQ(error, "cannot connect to the display :4094");
}

}  // namespace
