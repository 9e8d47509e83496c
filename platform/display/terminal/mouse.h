// Mouse reports of the terminal: the SGR form that the backend asks for, the old X10 form of
// terminals that do not know it, and double clicks, which terminals do not report.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/display/backend.h"

namespace display::terminal {

using Clock = std::chrono::steady_clock;

// Two presses of a button on one cell within this time make a double click.
inline constexpr auto kDoubleClickTime = std::chrono::milliseconds(400);

// "\E[<" params final: params "b;x;y" with 1-based cells, final 'M' (press, motion) or 'm'
// (release). Null for reports of buttons and wheels the window system has no use for.
std::optional<MouseEvent> SgrMouse(std::string_view params, char final);

// "\E[M" and three bytes, each the value plus 32; a release does not say which button.
std::optional<MouseEvent> X10Mouse(unsigned char b, unsigned char x, unsigned char y);

class ClickCounter {
 public:
  // Sets clicks on a press: 2 for the second press of the same button on the same cell soon
  // enough after the first; a third press starts again at 1.
  void count(MouseEvent& event, Clock::time_point now);

 private:
  MouseButton button_ = MouseButton::None;
  int x_ = -1, y_ = -1;
  int clicks_ = 0;
  Clock::time_point at_;
};

}  // namespace display::terminal
