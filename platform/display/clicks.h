// Double clicks, which neither terminals nor the X server report: every backend counts the
// presses of its mouse events with one counter.
#pragma once

#include <cstdint>

#include "platform/display/backend.h"

namespace display {

// The second press of a double click comes within this time of the first, and as far from it
// on each axis as the backend's units allow: on the same cell, or a few pixels off.
inline constexpr uint32_t kDoubleClickMs = 400;
inline constexpr int kDoubleClickSlopCells = 0, kDoubleClickSlopPixels = 4;

class ClickCounter {
 public:
  // slop: how far, in the backend's units, the second press may be from the first on each
  // axis.
  explicit ClickCounter(int slop) : slop_(slop) {}

  // Sets clicks on the press of a button (the wheel is no button): 2 for the second press of
  // the same button near the first and soon enough after it; a third press starts again at 1.
  // ms is a millisecond clock that may wrap at 32 bits, as the X server's does.
  void count(MouseEvent& event, uint32_t ms);

 private:
  int slop_;
  MouseButton button_ = MouseButton::None;
  int x_ = 0, y_ = 0;
  int clicks_ = 0;
  uint32_t at_ = 0;
};

}  // namespace display
