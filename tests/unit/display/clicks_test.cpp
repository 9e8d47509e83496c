// The one double-click counter of every backend: time, place, button, and the clock's wrap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/clicks.h"

namespace display {
namespace {

// Each case feeds its events in order to one counter and checks the click count left in each
// event. The time limit is tested from both sides: a press exactly kDoubleClickMs after the first
// still counts, one a millisecond later does not.
TEST(ClickCounter, CountsSecondPressesCloseInTimeAndPlace) {
  constexpr auto L = MouseButton::Left, R = MouseButton::Right, W = MouseButton::WheelDown;
  constexpr auto P = MouseAction::Press, U = MouseAction::Release, V = MouseAction::Move;
  struct Event {
    const char* name;
    MouseButton button;
    MouseAction action;
    int x, y;
    // The clock is 32 bits wide and may wrap. From 0xFFFFFF00 to 0x10 the unsigned difference is
    // 0x110, or 272 ms, so that pair is still a double click.
    uint32_t ms;
    int clicks;  // as the counter leaves it; releases and moves keep their 1
  };
  const struct {
    const char* name;
    // How far apart two presses may be, on each axis by itself. In the pixel cases (104, 96) is 4
    // off on both axes and counts, though its straight distance from (100, 100) is about 5.7,
    // while 5 off on one axis does not.
    int slop;
    std::vector<Event> events;
  } cases[] = {
      {"cells: one cell, in time",
       kDoubleClickSlopCells,
       {{"first", L, P, 5, 5, 1000, 1},
        {"its release", L, U, 5, 5, 1050, 1},
        {"second on the last millisecond", L, P, 5, 5, 1000 + kDoubleClickMs, 2},
        {"third starts again", L, P, 5, 5, 1500, 1}}},
      {"cells: the next cell is too far",
       kDoubleClickSlopCells,
       {{"first", L, P, 5, 5, 0, 1}, {"next cell", L, P, 6, 5, 100, 1}}},
      {"too late",
       0,
       {{"first", L, P, 5, 5, 0, 1}, {"late", L, P, 5, 5, kDoubleClickMs + 1, 1}}},
      {"another button", 0, {{"left", L, P, 5, 5, 0, 1}, {"right", R, P, 5, 5, 100, 1}}},
      {"the wheel and moves between do not break it",
       0,
       {{"first", L, P, 5, 5, 0, 1},
        {"wheel", W, P, 5, 5, 50, 1},
        {"move", L, V, 5, 5, 60, 1},
        {"second", L, P, 5, 5, 100, 2}}},
      {"pixels: a few pixels off on each axis",
       kDoubleClickSlopPixels,
       {{"first", L, P, 100, 100, 0, 1}, {"4 off", L, P, 104, 96, 100, 2}}},
      {"pixels: one pixel more is too far",
       kDoubleClickSlopPixels,
       {{"first", L, P, 100, 100, 0, 1}, {"5 off", L, P, 100, 105, 100, 1}}},
      {"the clock wraps between the presses",
       4,
       {{"before", L, P, 50, 50, 0xFFFFFF00u, 1}, {"after", L, P, 50, 50, 0x10u, 2}}},
  };
  for (const auto& c : cases) {
    ClickCounter counter(c.slop);
    for (const Event& e : c.events) {
      // A new event each time, so a 2 left by an earlier press cannot carry over into the next
      // check.
      MouseEvent mouse;
      mouse.button = e.button, mouse.action = e.action, mouse.x = e.x, mouse.y = e.y;
      counter.count(mouse, e.ms);
      EXPECT_EQ(mouse.clicks, e.clicks) << c.name << ": " << e.name;
    }
  }
}

}  // namespace
}  // namespace display
