#include "platform/pm/look/cells/cells.h"

#include <algorithm>

#include "platform/pm/paint.h"

namespace pm::look {

const Look& CellsLook() {
  static const Cells look;
  return look;
}

// The system font's measure, for the layouts that the window system makes itself.
int Cells::textWidth(std::string_view text, bool mnemonic) const { return TextCells(text, mnemonic); }
size_t Cells::textFitting(std::string_view text, int width) const { return CellsFitting(text, width); }
size_t Cells::textOffsetAt(std::string_view text, int x) const { return CellsFitting(text, std::max(0, x)); }

}  // namespace pm::look
