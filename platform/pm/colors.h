// Colours: the sixteen colour indexes and the system colours.
#pragma once

#include "platform/pmwin.h"

namespace pm {

// The display's colour (0 to 15) of a colour index or a system colour.
int DisplayColor(LONG colorIndex);

}  // namespace pm
