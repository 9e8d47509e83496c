// The pixel painters of the static controls, beside their cell painters in static.cpp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/pm/controls/common.h"

namespace pm::controls {

// Calls span(x0, x1, y) for each run of a row of rcl that none of the items covers.
void EachSpanAround(const RECTL& rcl, const std::vector<RECTL>& items,
                    const std::function<void(LONG x0, LONG x1, LONG y)>& span);

void PaintTextPixels(HWND hwnd, const std::string& text, LONG fore, const Palette& palette);
// items: the siblings beneath the group box, which paint themselves.
void PaintGroupBoxPixels(HWND hwnd, const std::string& title, LONG fore, const Palette& palette,
                         const std::vector<RECTL>& items);
// icon: null when the window names none.
void PaintIconPixels(HWND hwnd, const ICONTEMPLATE* icon, const Palette& palette);

}  // namespace pm::controls
