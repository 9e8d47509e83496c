/*
 * Keeps the entries in a gap buffer, with a count of the selected ones and noneBefore_, an index
 * below which none is selected. Insertion, erasure and selection keep both in step, so
 * NextSelected can skip the stretch already known to hold nothing.
 */
#include "platform/pm/controls/listitems.h"

#include <algorithm>

#include "platform/pm/controls/common.h"

namespace pm::controls {

// A text takes at most a cell a byte: one no longer than the widest cannot widen the list.
void ListItems::Widen(const std::string& text) {
  if (text.size() <= maxWidth_) return;
  maxWidth_ = std::max(maxWidth_, Cells(text));
}

size_t ListItems::Insert(size_t index, std::string text) {
  Widen(text);
  index = std::min(index, items_.size());
  items_.insert(index, Item{std::move(text)});
  // The new entry is unselected, so the stretch without selections grows by one.
  if (index < noneBefore_) ++noneBefore_;
  return index;
}

bool ListItems::Erase(size_t index) {
  if (index >= items_.size()) return false;
  if (items_[index].selected) --selected_;
  items_.erase(index);
  if (index < noneBefore_) --noneBefore_;
  // Going through Clear also resets maxWidth_, which erasing a single entry leaves as it was.
  if (items_.empty()) Clear();
  return true;
}

void ListItems::Clear() {
  items_.clear();
  selected_ = 0;
  noneBefore_ = 0;
  maxWidth_ = 0;
}

void ListItems::SetText(size_t index, std::string text) {
  Widen(text);
  items_[index].text = std::move(text);
}

void ListItems::Select(size_t index, bool on) {
  Item& item = items_[index];
  if (item.selected == on) return;
  item.selected = on;
  if (on) {
    ++selected_;
    noneBefore_ = std::min(noneBefore_, index);
  } else {
    --selected_;
  }
}

void ListItems::ClearSelection() {
  while (auto index = NextSelected(0)) Select(*index, false);
}

std::optional<size_t> ListItems::NextSelected(size_t from) {
  if (selected_ == 0) return std::nullopt;
  const size_t start = std::max(from, noneBefore_);
  for (size_t i = start; i < items_.size(); ++i) {
    if (!items_[i].selected) continue;
    // The bound moves only when the scan began at it. With noneBefore_ 2 and from 5, entries 2 to
    // 4 were not looked at.
    if (from <= noneBefore_) noneBefore_ = i;
    return i;
  }
  if (from <= noneBefore_) noneBefore_ = items_.size();
  return std::nullopt;
}

}  // namespace pm::controls
