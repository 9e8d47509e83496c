#include "platform/pm/look/cells/cells.h"

#include "platform/pm/paint.h"

namespace pm::look {

const Look& CellsLook() {
  static const Cells look;
  return look;
}

// The system font's measure, for the layouts that the window system makes itself.
int Cells::textWidth(std::string_view text, bool mnemonic) const { return TextCells(text, mnemonic); }

}  // namespace pm::look
