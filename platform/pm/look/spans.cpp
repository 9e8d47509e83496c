/*
 * Walks each row left to right, either jumping past an item that covers x or reporting the run up
 * to the nearest item ahead, so items may overlap and come in any order.
 */
#include "platform/pm/look/spans.h"

#include <algorithm>

namespace pm::look {

void EachSpanAround(const RECTL& rcl, const std::vector<RECTL>& items,
                    const std::function<void(LONG x0, LONG x1, LONG y)>& span) {
  for (LONG y = rcl.yBottom; y < rcl.yTop; ++y) {
    LONG x = rcl.xLeft;
    while (x < rcl.xRight) {
      LONG end = rcl.xRight;
      bool covered = false;
      for (const RECTL& item : items) {
        if (y < item.yBottom || y >= item.yTop || item.xRight <= x) continue;
        if (item.xLeft <= x) {
          covered = true;
          end = item.xRight;
          break;
        }
        end = std::min(end, item.xLeft);
      }
      if (!covered) span(x, end, y);
      // Both cases leave end beyond x, so the loop advances.
      x = std::min(end, rcl.xRight);
    }
  }
}

}  // namespace pm::look
