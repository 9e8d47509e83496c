// The keys of a dialog's default processing.
#pragma once

#include "platform/pmwin.h"

namespace pm {

// The dialog keys of default processing; true when the key was used.
bool DialogKey(HWND dialog, USHORT flags, USHORT ch, USHORT vk);

}  // namespace pm
