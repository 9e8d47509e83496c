/*
 * Feeds mouse reports, as a terminal sends them, to an InputDecoder and compares the resulting
 * mouse events. A single decoder takes all the reports of one call, each at its own time, because
 * the click count of a press depends on the presses before it. The first test covers the forms and
 * button codes of the reports, the second the rules for a double click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/clicks.h"
#include "platform/display/terminal/decoder.h"

namespace display::terminal {
namespace {

using namespace std::chrono_literals;

MouseEvent M(MouseButton button, MouseAction action, int x, int y, int clicks = 1) {
  MouseEvent m;
  m.button = button;
  m.action = action;
  m.x = x;
  m.y = y;
  m.clicks = clicks;
  return m;
}

// One read from the terminal; the time is counted from the common start in Mice.
struct Report {
  std::string bytes;
  std::chrono::milliseconds at;
};

std::vector<MouseEvent> Mice(const std::vector<Report>& reports) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  const auto t0 = Clock::time_point{} + 1h;
  for (const auto& r : reports) decoder.feed(r.bytes, t0 + r.at, events);
  std::vector<MouseEvent> mice;
  for (const auto& e : events) {
    EXPECT_EQ(e.kind, InputEvent::Kind::Mouse);
    mice.push_back(e.mouse);
  }
  return mice;
}

using B = MouseButton;
using A = MouseAction;

TEST(TerminalMouse, SgrReports) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<MouseEvent> events;
  };
  MouseEvent ctrlRight = M(B::Right, A::Press, 0, 0);
  ctrlRight.ctrl = true;
  MouseEvent shiftAltLeft = M(B::Left, A::Press, 9, 4);
  shiftAltLeft.shift = shiftAltLeft.alt = true;
  // The button code is a sum: 0 to 2 for the button, 4 Shift, 8 Alt, 16 Ctrl, 32 motion, 64 wheel.
  // So 18 is Ctrl with the right button and 12 is Shift and Alt with the left. In the old form
  // each value is a byte less 32: '*' is 42, column 10, which becomes x 9, and '#' is 3, a release
  // that does not name its button; Left is expected from the press before.
  const Case cases[] = {
      {"left press and release, 1-based cells", "\x1b[<0;10;5M\x1b[<0;10;5m",
       {M(B::Left, A::Press, 9, 4), M(B::Left, A::Release, 9, 4)}},
      {"middle", "\x1b[<1;1;1M", {M(B::Middle, A::Press, 0, 0)}},
      {"ctrl right", "\x1b[<18;1;1M", {ctrlRight}},
      {"shift alt left", "\x1b[<12;10;5M", {shiftAltLeft}},
      {"drag", "\x1b[<32;11;5M", {M(B::Left, A::Move, 10, 4)}},
      {"wheel", "\x1b[<64;3;4M\x1b[<65;3;4M",
       {M(B::WheelUp, A::Press, 2, 3), M(B::WheelDown, A::Press, 2, 3)}},
      {"sideways wheel ignored", "\x1b[<66;3;4M", {}},
      {"beyond column 223", "\x1b[<0;300;2M", {M(B::Left, A::Press, 299, 1)}},
      {"malformed ignored", "\x1b[<0;5M\x1b[<0;0;0M", {}},
      {"old form", "\x1b[M *(\x1b[M#*(",
       {M(B::Left, A::Press, 9, 7), M(B::Left, A::Release, 9, 7)}},
  };
  for (const auto& c : cases) {
    const auto got = Mice({{c.bytes, 0ms}});
    ASSERT_EQ(got.size(), c.events.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.events[i]) << c.name;
  }
}

TEST(TerminalMouse, DoubleClick) {
  const std::string press = "\x1b[<0;10;5M", release = "\x1b[<0;10;5m";
  // Two presses on one cell within the time; a third starts again.
  auto got = Mice({{press, 0ms}, {release, 50ms}, {press, 200ms}, {release, 250ms},
                   {press, 300ms}});
  // The releases take places 1 and 3, so the presses are at 0, 2 and 4.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].clicks, 1);
  EXPECT_EQ(got[2].clicks, 2);
  EXPECT_EQ(got[4].clicks, 1);
  // Too slow, another cell, another button: single clicks.
  got = Mice({{press, 0ms}, {press, std::chrono::milliseconds(kDoubleClickMs) + 1ms}});
  // One millisecond over the limit is already too slow.
  EXPECT_EQ(got[1].clicks, 1);
  got = Mice({{press, 0ms}, {"\x1b[<0;11;5M", 100ms}});
  EXPECT_EQ(got[1].clicks, 1);
  got = Mice({{press, 0ms}, {"\x1b[<2;10;5M", 100ms}});
  EXPECT_EQ(got[1].clicks, 1);
  // The wheel between the presses does not break the double click.
  got = Mice({{press, 0ms}, {"\x1b[<64;10;5M", 50ms}, {press, 100ms}});
  // The wheel event is at 1, the second press at 2.
  EXPECT_EQ(got[2].clicks, 2);
}

}  // namespace
}  // namespace display::terminal
