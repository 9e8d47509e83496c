#include "platform/pm/look/cells/cells.h"

#include "platform/pm/paint.h"

namespace pm::look {

const Look& CellsLook() {
  static const Cells look;
  return look;
}

// Every text the look sets is measured here.
int Cells::textWidth(std::string_view text, bool mnemonic) const { return TextCells(text, mnemonic); }

}  // namespace pm::look
