// The entries of a list box with their selection marks, apart from the window. Taking entry 0
// again and again, appending, and asking for the first selected entry repeatedly while
// deleting each answer cost amortised O(1) per call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/pm/controls/gapbuffer.h"

namespace pm::controls {

class ListItems {
 public:
  size_t Count() const { return items_.size(); }
  size_t SelectedCount() const { return selected_; }
  // Widest entry inserted since the list was last empty, in cells.
  size_t MaxWidth() const { return maxWidth_; }

  // An index at or past the end appends. Returns the new entry's index.
  size_t Insert(size_t index, std::string text);
  bool Erase(size_t index);
  void Clear();

  const std::string& Text(size_t index) const { return items_[index].text; }
  void SetText(size_t index, std::string text);

  bool IsSelected(size_t index) const { return items_[index].selected; }
  void Select(size_t index, bool on);
  void ClearSelection();
  // The first selected entry at or after from.
  std::optional<size_t> NextSelected(size_t from);

 private:
  struct Item {
    std::string text;
    bool selected = false;
  };
  void Widen(const std::string& text);

  GapBuffer<Item> items_;
  size_t selected_ = 0;
  size_t noneBefore_ = 0;  // no entry before this index is selected
  size_t maxWidth_ = 0;
};

}  // namespace pm::controls
