// The window system's clock: repaint timing and the times messages carry.
#pragma once

#include <chrono>

#include "platform/pmwin.h"

namespace pm {

std::chrono::steady_clock::time_point Now();
// The same clock read cheaply, a few milliseconds late at most.
std::chrono::steady_clock::time_point CoarseNow();
// Milliseconds since the window system's start, as messages carry them.
ULONG MsTime();

// Tests run the window system's repaint timing on a clock of their own: from UseTestClock(true)
// it starts at the present time and moves only by AdvanceTestClock and by tick at every
// reading; UseTestClock(false) gives the steady clock back.
void UseTestClock(bool use, std::chrono::milliseconds tick = std::chrono::milliseconds(0));
void AdvanceTestClock(std::chrono::milliseconds by);

}  // namespace pm
