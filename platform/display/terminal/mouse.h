// Mouse reports of the terminal: the SGR form that the backend asks for, and the old X10 form
// of terminals that do not know it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/display/backend.h"

namespace display::terminal {

using Clock = std::chrono::steady_clock;

// "\E[<" params final: params "b;x;y" with 1-based cells, final 'M' (press, motion) or 'm'
// (release). Null for reports of buttons and wheels the window system has no use for.
std::optional<MouseEvent> SgrMouse(std::string_view params, char final);

// "\E[M" and three bytes, each the value plus 32; a release does not say which button.
std::optional<MouseEvent> X10Mouse(unsigned char b, unsigned char x, unsigned char y);

}  // namespace display::terminal
