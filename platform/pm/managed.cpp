// What a window manager does to the top-level windows of the pixel rendition reaches the window
// system as the calls a user's own move, size or activation makes, so the program sees the
// same messages either way.
#include "platform/pm/focus.h"
#include "platform/pm/placement.h"
#include "platform/pm/surfaces.h"

namespace pm {
namespace {

void Place(Window& w, const display::PixelRect& place) {
  if (!w.frame || w.frame->minimized || w.frame->maximized) return;
  const int y = ScreenHeight() - (place.y + place.cy);
  if (place.x == w.x && y == w.y && place.cx == w.cx && place.cy == w.cy) return;
  const UserPlacement user;
  WinSetWindowPos(w.hwnd, 0, static_cast<SHORT>(place.x), static_cast<SHORT>(y),
                  static_cast<SHORT>(place.cx), static_cast<SHORT>(place.cy), SWP_MOVE | SWP_SIZE);
}

void SetState(Window& w, USHORT state) {
  if (!w.frame) return;
  const FrameInfo& f = *w.frame;
  const bool already = state == SWP_MINIMIZE   ? f.minimized
                       : state == SWP_MAXIMIZE ? f.maximized
                                               : !f.minimized && !f.maximized;
  if (!already) WinSetWindowPos(w.hwnd, 0, 0, 0, 0, 0, state);
  // The backend now shows the manager's state, not what it was last told: it is told the
  // windows again, also when the program changes back before the next frame.
  S().shownSurfaces.clear();
  S().screenDirty = true;
}

void Activate(Window& w) {
  if (w.popup || S().active == w.hwnd) return;
  if (InputEnabled(w)) {
    SetFocusTo(w.hwnd);
    return;
  }
  // A window that waits for a dialog keeps the activation with the dialog: the backend is told
  // the windows again, and with them which one is active.
  S().shownSurfaces.clear();
  S().screenDirty = true;
}

}  // namespace

void TakeManagerEvent(const display::WindowEvent& event) {
  Window* w = Find(event.surface);
  if (!w || w->parent != HWND_DESKTOP || !(w->style & WS_VISIBLE)) return;
  switch (event.what) {
    case display::WindowEvent::What::Activated:
      Activate(*w);
      break;
    case display::WindowEvent::What::Placed:
      Place(*w, event.place);
      break;
    case display::WindowEvent::What::Close:
      // As Alt+F4: refused while the frame waits for a dialog.
      if (w->frame && InputEnabled(*w)) {
        WinPostMsg(w->hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
      } else {
        WinAlarm(HWND_DESKTOP, WA_WARNING);
      }
      break;
    case display::WindowEvent::What::Minimized:
      SetState(*w, SWP_MINIMIZE);
      break;
    case display::WindowEvent::What::Restored:
      SetState(*w, SWP_RESTORE);
      break;
    case display::WindowEvent::What::Maximized:
      SetState(*w, SWP_MAXIMIZE);
      break;
  }
}

}  // namespace pm
