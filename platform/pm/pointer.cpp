// Mouse pointers and the alarm, passed to the backend.
#include "platform/display/backend.h"
#include "platform/pm/windows.h"

using namespace pm;

namespace {

// A handle that is neither the wait nor the text pointer shows as the arrow.
display::PointerShape ShapeOf(HPOINTER hptr) {
  switch (hptr) {
    case SPTR_WAIT: return display::PointerShape::Wait;
    case SPTR_TEXT: return display::PointerShape::Text;
    default: return display::PointerShape::Arrow;
  }
}

}  // namespace

BOOL WinAlarm(HWND, USHORT) {
  display::CurrentBackend().bell();
  return TRUE;
}

HPOINTER WinQueryPointer(HWND) { return S().pointer; }

// The system pointer's number serves as its own handle, so a query allocates nothing. A number
// that has no shape here gives 0.
HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
  return iptr == SPTR_ARROW || iptr == SPTR_TEXT || iptr == SPTR_WAIT ? static_cast<HPOINTER>(iptr) : 0;
}

// An unknown handle is refused before the state or the backend is touched, so the last accepted
// pointer stays in both.
BOOL WinSetPointer(HWND, HPOINTER hptrNew) {
  if (hptrNew != SPTR_ARROW && hptrNew != SPTR_TEXT && hptrNew != SPTR_WAIT) return FALSE;
  S().pointer = hptrNew;
  display::CurrentBackend().setPointer(ShapeOf(hptrNew));
  return TRUE;
}
