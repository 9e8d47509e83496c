// The pixel painter of entry fields, beside the cell painter in entryfield.cpp, and where the
// text line stands in a field drawn in pixels.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/pm/controls/common.h"

namespace pm::controls {

// The text line of a field cx by cy pixels, from the top-left, y down: the text runs from x0
// up to x1 with the top of its line at top.
struct FieldLine {
  int x0, x1, top;
};
FieldLine FieldLineOf(int cx, int cy, bool margin);

struct FieldLook {
  std::string_view text;
  // The text shown, cut before, inside and after the selection: [cuts[0], cuts[1]) before it,
  // and so on.
  std::array<size_t, 4> cuts;
  bool enabled;
  bool margin;
};
void PaintEntryFieldPixels(HWND hwnd, const FieldLook& look, const Palette& palette);

}  // namespace pm::controls
