#include "platform/pm/look/cells/cells.h"

#include "platform/pm/paint.h"

namespace pm::look {

int CellsLook::TextWidth(std::string_view text, bool mnemonic) const {
  return TextCells(text, mnemonic);
}

}  // namespace pm::look
