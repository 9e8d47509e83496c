// The program's icon as the desktop takes it (_NET_WM_ICON): square images of 16, 32 and 48
// pixels, each its width, its height and its pixels in ARGB, one to a long.
#pragma once

#include <vector>

#include "platform/display/pixels.h"

namespace display::x11 {

inline constexpr int kIconSizes[] = {16, 32, 48};

// The icon scaled to each size, its pixels repeated or left out (the icon's own look stays
// sharp), centred where it is not square; empty for an empty icon.
std::vector<unsigned long> NetWmIcon(const PixelSurface& icon);

}  // namespace display::x11
