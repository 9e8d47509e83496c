// The look in a window: the 1.x desktop's bevelled controls, drawn in pixels.
#pragma once

#include "platform/pm/look/look.h"

namespace pm::look {

const Look& PixelsLook();

}  // namespace pm::look
