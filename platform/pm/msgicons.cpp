/*
 * Picks a message box's icon from its style and paints it in a small window class of its own. The
 * icon's value is carried in that window's style, so IconProc needs no other state: on WM_PAINT it
 * reads the value back and leaves the drawing to the current look.
 */
#include "platform/pm/msgicons.h"

#include "platform/pm/look/look.h"
#include "platform/pm/windows.h"

namespace pm {

const char* const kMessageIconClass = "#messageicon";

namespace {

constexpr USHORT kIconField = 0x00F0;

MRESULT IconProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  if (const Window* w = Find(hwnd)) look::Current().paintMessageIcon(hwnd, static_cast<MessageIcon>(w->style & 0xFF));
  WinEndPaint(hps);
  return 0;
}

}  // namespace

MessageIcon MessageIconOf(USHORT style) {
  // The mask drops the button bits, so MB_OKCANCEL combined with MB_ICONHAND still matches
  // MB_ICONHAND.
  switch (style & kIconField) {
    case MB_ICONQUESTION: return MessageIcon::Query;
    case MB_ICONEXCLAMATION: return MessageIcon::Warning;
    case MB_ICONASTERISK: return MessageIcon::Information;
    case MB_ICONHAND: return MessageIcon::Error;
    default: return MessageIcon::None;
  }
}

void RegisterMessageIconClass() { WinRegisterClass(0, kMessageIconClass, IconProc, 0, 0); }

}  // namespace pm
