// Host failures as the kernel's error codes.
#pragma once

#include "platform/doscalls.h"

namespace kernel {

USHORT ErrorFromErrno(int err);

}  // namespace kernel
