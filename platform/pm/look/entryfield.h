// Where an entry field's text line stands, and what the field shows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/pmwin.h"

namespace pm::look {

// The text line runs from x0 up to x1 with its bottom at y, from the window's bottom-left as
// the caret takes it.
struct FieldLine {
  LONG x0, x1, y;
  LONG caret;  // the room the caret takes after the last character
  LONG Room() const { return x1 > x0 ? x1 - x0 : 0; }
};

struct FieldLook {
  std::string_view text;
  // The text shown, cut before, inside and after the selection: [cuts[0], cuts[1]) before it,
  // and so on.
  std::array<size_t, 4> cuts;
  bool enabled;
  bool margin;
};

}  // namespace pm::look
