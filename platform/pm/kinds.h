// What kind of control a window is, by its class and style: what dialogs and the focus rule
// ask of their children.
#pragma once

#include "platform/pm/windows.h"

namespace pm {

inline bool IsPushButton(const Window& w) {
  return w.className == WC_BUTTON && (w.style & 0x0F) == BS_PUSHBUTTON;
}
inline bool IsRadioButton(const Window& w) {
  return w.className == WC_BUTTON && ((w.style & 0x0F) == BS_RADIOBUTTON || (w.style & 0x0F) == BS_AUTORADIOBUTTON);
}
inline bool IsAutoRadioButton(const Window& w) {
  return w.className == WC_BUTTON && (w.style & 0x0F) == BS_AUTORADIOBUTTON;
}
inline bool IsStatic(const Window& w) { return w.className == WC_STATIC; }

}  // namespace pm
