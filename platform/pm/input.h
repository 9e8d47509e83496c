// Input from the display: keys and the mouse as messages, the window keys, screen changes.
#pragma once

#include "platform/pmwin.h"

namespace pm {

bool TakeInput(QMSG& msg);
void ResetInput();

}  // namespace pm
