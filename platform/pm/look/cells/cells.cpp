#include "platform/pm/look/cells/cells.h"

namespace pm::look {
namespace {

class Cells final : public Look {};

}  // namespace

const Look& CellsLook() {
  static const Cells look;
  return look;
}

}  // namespace pm::look
