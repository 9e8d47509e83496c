// What the window list shows: an entry for each frame, one of them chosen.
#pragma once

#include <string>
#include <vector>

namespace pm::look {

constexpr const char* kWindowListTitle = "Window List";
constexpr const char* kWindowListHint = "Enter=Switch Del=Close Esc=Back";

struct WindowListLook {
  std::vector<std::string> entries;
  int chosen = -1;
};

// The list's size and where its entries lie from its top edge down, in the rendition's units.
struct WindowListLayout {
  int width = 0, height = 0;
  int entriesTop = 0, entryHeight = 1;
  // The entry at a distance from the top edge, or -1.
  int entryAt(int fromTop, int count) const;
};

}  // namespace pm::look
