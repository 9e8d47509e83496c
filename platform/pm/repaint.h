// When windows are painted, and when the screen is shown.
#pragma once

#include "platform/pmwin.h"

namespace pm {

bool TakePaint(QMSG& msg);
bool AnyInvalid();  // a shown window waits to be painted
void PresentScreen(bool force);

}  // namespace pm
