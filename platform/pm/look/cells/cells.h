// The look in a terminal: text-mode cells, line-drawing borders and the palette's colour pairs.
#pragma once

#include "platform/pm/look/look.h"

namespace pm::look {

const Look& CellsLook();

}  // namespace pm::look
