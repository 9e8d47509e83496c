// The window list's parts that its painters and its mouse share.
#pragma once

#include <string>
#include <vector>

#include "platform/pmwin.h"

namespace pm {

constexpr const char* kWindowListTitle = "Window List";
constexpr const char* kWindowListHint = "Enter=Switch Del=Close Esc=Back";

// The list's size and where its entries lie from its top edge down, in the rendition's units.
struct WindowListLayout {
  int width = 0, height = 0;
  int entriesTop = 0, entryHeight = 1;
  // The entry at a distance from the top edge, or -1.
  int entryAt(int fromTop, int count) const;
};
WindowListLayout LayOutWindowList(const std::vector<std::string>& entries);

void PaintWindowListPixels(HWND hwnd, const std::vector<std::string>& entries, int hilite);

}  // namespace pm
