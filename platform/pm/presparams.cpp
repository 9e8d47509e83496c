// A window's own colours, set by presentation parameters.
#include <cstring>

#include "platform/pm/windows.h"

using namespace pm;

// The value is copied bytewise, so the caller's buffer needs no alignment, only room for a ULONG.
// A separate flag records that a colour was set, which lets 0 be a colour like the others.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  Window* w = Find(hwnd);
  if (!w || !pbParam || cbParam < sizeof(ULONG)) return FALSE;
  ULONG rgb;
  std::memcpy(&rgb, pbParam, sizeof rgb);
  if (id == PP_FOREGROUNDCOLOR) {
    w->hasForeground = true;
    w->foreground = rgb;
  } else if (id == PP_BACKGROUNDCOLOR) {
    w->hasBackground = true;
    w->background = rgb;
  } else {
    return FALSE;
  }
  InvalidateWindow(hwnd, false);
  RepaintIfDue();
  return TRUE;
}

// FALSE also when the window has no such colour of its own; *pValue is then left as it was.
BOOL WinQueryPresParam(HWND hwnd, ULONG id, PULONG pValue) {
  Window* w = Find(hwnd);
  if (!w || !pValue) return FALSE;
  if (id == PP_FOREGROUNDCOLOR && w->hasForeground) {
    *pValue = w->foreground;
    return TRUE;
  }
  if (id == PP_BACKGROUNDCOLOR && w->hasBackground) {
    *pValue = w->background;
    return TRUE;
  }
  return FALSE;
}
