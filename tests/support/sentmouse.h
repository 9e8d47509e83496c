// The left button's gestures sent straight to one window as messages, at points of the window
// (y up), for controls tested apart from the input queue. The steps are there for tests that
// look in the middle of a gesture.
#pragma once

#include "platform/pmwin.h"

namespace testing_pm {

inline void SendPress(HWND hwnd, SHORT x, SHORT y) {
  WinSendMsg(hwnd, WM_BUTTON1DOWN, MPFROM2SHORT(x, y), MPVOID);
}
inline void SendMoveTo(HWND hwnd, SHORT x, SHORT y) {
  WinSendMsg(hwnd, WM_MOUSEMOVE, MPFROM2SHORT(x, y), MPVOID);
}
inline void SendRelease(HWND hwnd, SHORT x, SHORT y) {
  WinSendMsg(hwnd, WM_BUTTON1UP, MPFROM2SHORT(x, y), MPVOID);
}

inline void SendClick(HWND hwnd, SHORT x, SHORT y) {
  SendPress(hwnd, x, y);
  SendRelease(hwnd, x, y);
}
inline void SendDrag(HWND hwnd, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  SendPress(hwnd, x0, y0);
  SendMoveTo(hwnd, x1, y1);
  SendRelease(hwnd, x1, y1);
}

}  // namespace testing_pm
