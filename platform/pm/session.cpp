// The window system's start and end: WinInitialize takes the screen from the backend and
// registers the system's own window classes; WinTerminate destroys every window and the queue.
#include <vector>

#include "platform/display/backend.h"
#include "platform/pm/clock.h"
#include "platform/pm/controls.h"
#include "platform/pm/create.h"
#include "platform/pm/frame.h"
#include "platform/pm/input.h"
#include "platform/pm/look/look.h"
#include "platform/pm/menubar.h"
#include "platform/pm/messages.h"
#include "platform/pm/metrics.h"
#include "platform/pm/popup.h"
#include "platform/pm/send.h"
#include "platform/pm/windows.h"
#include "platform/pm/winlist.h"

namespace pm {
namespace {

void RegisterSystemClasses() {
  WinRegisterClass(1, kDesktopClass, DesktopWndProc, 0, 0);
  WinRegisterClass(1, kObjectClass, WinDefWindowProc, 0, 0);
  WinRegisterClass(1, WC_FRAME, FrameWndProc, 0, 0);
  WinRegisterClass(1, WC_MENU, MenuWndProc, 0, 0);
  WinRegisterClass(1, kPopupClass, PopupWndProc, 0, 0);
  WinRegisterClass(1, kWindowListClass, WindowListWndProc, 0, 0);
  RegisterControlClasses();
}

}  // namespace
}  // namespace pm

using namespace pm;

// A second call while the system is up returns 1 and changes nothing. The queue is made here, but
// it takes posts only after WinCreateMsgQueue has opened it. The system classes are registered
// before CreateRoots runs.
HAB WinInitialize(USHORT) {
  State& s = S();
  if (s.initialized) return 1;
  s.initialized = true;
  MakeQueue();
  display::Backend& backend = display::CurrentBackend();
  SetSystemMetrics(backend.metrics());
  look::Choose(backend.metrics().pixels);
  const bool pixels = WindowsOwnSurfaces();
  // One of the two sizes is zero: the pixel rendition leaves the cell buffer empty and keeps its
  // size in pixelWidth and pixelHeight, the cell rendition does the reverse. ScreenWidth and
  // ScreenHeight choose between them by the same test.
  s.screen.resize(pixels ? 0 : backend.width(), pixels ? 0 : backend.height());
  s.pixelWidth = pixels ? backend.width() : 0;
  s.pixelHeight = pixels ? backend.height() : 0;
  s.surfaces.clear();
  s.shownSurfaces.clear();
  s.iconShown = nullptr;
  s.screenDirty = true;
  s.lastPresent = {};
  s.lastRepaint = Now();
  ResetMessageLoop();
  s.pointer = SPTR_ARROW;
  ResetInput();
  RegisterSystemClasses();
  CreateRoots();
  return 1;
}

BOOL WinTerminate(HAB) {
  State& s = S();
  if (!s.initialized) return FALSE;
  // Copied, because destroying a window can change the children list being walked. The windows go
  // while the desktop, the tables and the queue object still exist.
  std::vector<HWND> tops = Desktop().children;
  for (HWND hwnd : tops) WinDestroyWindow(hwnd);
  display::CurrentBackend().showSurfaces({});
  s.surfaces.clear();
  s.shownSurfaces.clear();
  s.iconShown = nullptr;
  if (Window* object = Find(HWND_OBJECT)) {
    std::vector<HWND> objects = object->children;
    for (HWND hwnd : objects) WinDestroyWindow(hwnd);
  }
  EndQueue();
  // These are plain pointers into the windows table, so they go with it; one left behind would let
  // Find return a freed window.
  s.recent.fill(nullptr);
  s.windows.clear();
  // The windows were dropped without MarkInvalid, so the count is reset by hand.
  s.invalidCount = 0;
  // Makes the children remembered by WinWindowFromID stale, since it answers from them before it
  // looks at the table.
  ++s.treeVersion;
  s.classes.clear();
  s.focus = s.active = s.capture = 0;
  s.initialized = false;
  return TRUE;
}
