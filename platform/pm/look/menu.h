// What a menu shows: the items of a menu bar or a pull-down and where they lie.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace pm::look {

struct MenuItemLook {
  std::string_view text;  // '~' marks the mnemonic; after a tab, what stands at the right edge
  bool hilited = false;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
};

// A stretch of a menu across or down it: where an item starts and how far it reaches, in the
// menu's own units (cells in a terminal, pixels in a window).
struct Span {
  int at = 0, length = 0;
  bool contains(int v) const { return v >= at && v < at + length; }
};

struct MenuBarLook {
  std::vector<MenuItemLook> items;
  std::vector<Span> spans;  // across the bar, one for each item
};

struct PullDownLook {
  std::vector<MenuItemLook> items;
  std::vector<Span> rows;  // down from the top edge, one for each item
};

// An item's text before its tab, and what stands at the right edge after it.
inline std::pair<std::string_view, std::string_view> ItemTexts(std::string_view text) {
  const size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

}  // namespace pm::look
