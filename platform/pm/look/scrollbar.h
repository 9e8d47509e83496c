// A scroll bar: the run of lines it stands for, its parts, and what it shows. Its box and parts
// count from the window's top-left, y down.
#pragma once

#include <cstddef>

#include "platform/pm/look/box.h"

namespace pm::look {

// How many lines there are, how many show, and the first in view.
struct ScrollRange {
  size_t total = 0, shown = 1, first = 0;
  size_t MaxFirst() const { return total > shown ? total - shown : 0; }
};

// kJump: a track that takes the view to the place clicked, rather than a page at a time.
enum class ScrollPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb, kJump };

struct ScrollBarParts {
  Box up, down, trough;
  Box thumb;  // empty when every line shows or the trough has no room for it
};

struct ScrollBarLook {
  ScrollRange range;
  ScrollPart held = ScrollPart::kNone;  // the part the mouse holds
  bool enabled = true;
};

}  // namespace pm::look
