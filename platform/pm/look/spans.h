// The runs of a rectangle's rows that no item covers: where a group box paints around the
// items beneath it, which paint themselves.
#pragma once

#include <functional>
#include <vector>

#include "platform/pmwin.h"

namespace pm::look {

// Calls span(x0, x1, y) for each run of a row of rcl that none of the items covers.
void EachSpanAround(const RECTL& rcl, const std::vector<RECTL>& items,
                    const std::function<void(LONG x0, LONG x1, LONG y)>& span);

}  // namespace pm::look
