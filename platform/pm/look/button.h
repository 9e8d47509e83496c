// What a push button, check box or radio button shows.
#pragma once

#include "platform/pmwin.h"

namespace pm::look {

struct ButtonLook {
  bool isDefault = false;
  bool pressed = false;  // held down by the mouse, or hilited
  bool focused = false;
  bool enabled = true;
  USHORT check = 0;  // 0 clear, 1 checked, 2 indeterminate
};

}  // namespace pm::look
