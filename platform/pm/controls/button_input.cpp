// Mouse and keys of buttons.
#include "platform/pm/controls/button.h"
#include "platform/pm/controls/button_input.h"

namespace pm::controls::button {
namespace {

// The right and top edges are outside: in a window 10 wide, x = 9 is inside and x = 10 is not.
bool Inside(HWND hwnd, Point p) {
  const RECTL rcl = ClientRect(hwnd);
  return p.x >= rcl.xLeft && p.x < rcl.xRight && p.y >= rcl.yBottom && p.y < rcl.yTop;
}

}  // namespace

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1) {
  ButtonState& state = StateOf(hwnd);
  const bool inside = Inside(hwnd, DecodePoint(mp1));
  if (msg == WM_BUTTON1DOWN || msg == WM_BUTTON1DBLCLK) {
    if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
    WinSetFocus(HWND_DESKTOP, hwnd);
    // With the capture, moves and the release arrive here even when the pointer has left the
    // button, so pressing is sure to be ended by the release.
    WinSetCapture(HWND_DESKTOP, hwnd);
    state.pressing = true;
    state.hilite = true;
  } else if (state.pressing && msg == WM_MOUSEMOVE) {
    state.hilite = inside;
  } else if (state.pressing && msg == WM_BUTTON1UP) {
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    state.pressing = false;
    state.hilite = false;
    Changed(hwnd);
    // Last, so that the owner hears of the click when the capture is free and the button is drawn
    // released. A release outside cancels the click.
    if (inside) Click(hwnd, true);
    return MRFROMSHORT(TRUE);
  } else {
    return MRFROMSHORT(msg != WM_MOUSEMOVE);
  }
  Changed(hwnd);
  return MRFROMSHORT(TRUE);
}

// Clicks when Space goes down. False leaves the key unused, also for a disabled button.
bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || key.CtrlOrAlt() || !key.Space() || !IsEnabled(hwnd)) return false;
  Click(hwnd, false);
  return true;
}

}  // namespace pm::controls::button
