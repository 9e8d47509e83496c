// The pixel painters of push buttons, check boxes and radio buttons, beside their cell painters
// in button.cpp.
#pragma once

#include <string>

#include "platform/pm/controls/common.h"

namespace pm::controls {

struct ButtonLook {
  bool isDefault = false;
  bool pressed = false;  // held down by the mouse, or hilited
  bool focused = false;
  bool enabled = true;
  USHORT check = 0;  // 0 clear, 1 checked, 2 indeterminate
};

void PaintPushButtonPixels(HWND hwnd, const ButtonLook& look, const std::string& text,
                           const Palette& palette);
void PaintCheckBoxPixels(HWND hwnd, const ButtonLook& look, const std::string& text,
                         const Palette& palette);
void PaintRadioButtonPixels(HWND hwnd, const ButtonLook& look, const std::string& text,
                            const Palette& palette);

}  // namespace pm::controls
