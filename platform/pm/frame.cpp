/*
 * Answers the messages of frame windows and of the desktop, and builds a standard window out of a
 * frame, a menu and a client. Title bar buttons, double clicks, Enter on an icon and WM_SYSCOMMAND
 * meet in one command routine, which checks what the frame allows before it changes anything. A
 * press that starts a move or a size leaves its state in the frame's data, where the later
 * mouse-move and button-up messages find it. Painting gathers the frame's state into a plain
 * description and leaves the drawing to the look in use.
 */
#include "platform/pm/frame.h"

#include <string>

#include "platform/pm/controls.h"
#include "platform/pm/focus.h"
#include "platform/pm/framegeometry.h"
#include "platform/pm/frametrack.h"
#include "platform/pm/look/frames.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/popup.h"
#include "platform/pm/windows.h"
#include "platform/pm/winlist.h"

namespace pm {

namespace {

// The tests run in the same order as in BorderWidth, so kind and thickness agree: a frame with
// both sizing and dialog flags is a sizing one in both. A title bar alone gives the thin border.
look::Border BorderOf(const Window& w) {
  if (!HasBorder(w)) return look::Border::None;
  const ULONG flags = w.frame->createFlags;
  if (flags & FCF_SIZEBORDER) return look::Border::Sizing;
  if ((flags & FCF_DLGBORDER) || (w.style & FS_DLGBORDER)) return look::Border::Dialog;
  return look::Border::Thin;
}

// Reads w.frame unchecked, so it is for frames only.
look::FrameLook LookOf(const Window& w) {
  look::FrameLook f;
  f.border = BorderOf(w);
  f.borderWidth = BorderWidth(w);
  f.titled = HasTitleBar(w);
  const Rect bar = TitleBarRect(w);
  // Turned from y up to y down: in a frame 25 high, a bar from y0 = 24 to y1 = 25 gets top 25 - 25
  // = 0 and height 1.
  f.titleBar = {bar.x0, w.cy - bar.y1, bar.x1 - bar.x0, bar.y1 - bar.y0};
  f.buttons = TitleButtonsOf(w);
  f.active = S().active == w.hwnd;
  f.maximized = w.frame->maximized;
  // While the keyboard moves or sizes this frame, a fixed text stands in for its title; w.text
  // itself stays unchanged.
  f.title = KeyboardTrackedFrame() == w.hwnd ? kTrackingTitle : w.text;
  return f;
}

}  // namespace

void PaintFrame(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->frame) return;
  if (w->frame->minimized) {
    look::Current().paintIcon(hwnd, {w->frame->icon, w->text, S().active == hwnd});
    return;
  }
  look::Current().paintFrame(hwnd, LookOf(*w));
}

namespace {

// Minimize and maximize need their create flag and do nothing when the frame is already in that
// state. Restore needs no flag, only a frame that is minimized or maximized.
void SysCommand(HWND hwnd, USHORT command) {
  Window* w = Find(hwnd);
  if (!w || !w->frame) return;
  const ULONG flags = w->frame->createFlags;
  switch (command) {
    case SC_MINIMIZE:
      if ((flags & FCF_MINBUTTON) && !w->frame->minimized) {
        WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
        // A minimized frame keeps the focus itself instead of passing it to its client, so this
        // takes the focus off the client. If another window is active, it stays so.
        if (S().active == 0 || S().active == hwnd) SetFocusTo(hwnd);
      }
      break;
    case SC_MAXIMIZE:
      if ((flags & FCF_MAXBUTTON) && !w->frame->maximized) {
        WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MAXIMIZE | SWP_ACTIVATE);
      }
      break;
    case SC_RESTORE:
      if (w->frame->minimized || w->frame->maximized) {
        WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE);
      }
      break;
    case SC_MOVE:
    case SC_SIZE:
      StartKeyboardTracking(hwnd, command == SC_SIZE);
      break;
    case SC_CLOSE:
      // Posted, not sent: the close runs from the queue once the current message is done, not in
      // the middle of it.
      WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
      break;
    case SC_TASKMANAGER:
      OpenWindowList();
      break;
    default:
      break;
  }
}

// On the desktop the window manager moves and sizes a top-level frame where it can, so that it
// snaps and keeps to its work area as every other window does.
bool HandedToManager(const Window& w, int edges) {
  // Only children of the desktop can be handed over. On false the caller has to track the mouse
  // itself; edges of 0 ask for a move.
  if (w.parent != HWND_DESKTOP) return false;
  return display::CurrentBackend().handMoveToManager(w.hwnd, edges);
}

void FrameButtonDown(Window& w, int x, int y, bool doubleClick) {
  const HWND hwnd = w.hwnd;
  if (w.frame->minimized) {
    if (doubleClick) SysCommand(hwnd, SC_RESTORE);
    return;
  }
  // Edges come before the title bar, so where the two overlap a press sizes the frame.
  if (const int edges = SizeEdgesAt(w, x, y)) {
    if (!HandedToManager(w, edges)) StartMouseSizing(w, edges);
    return;
  }
  const Rect title = TitleBarRect(w);
  if (!title.contains(x, y)) return;
  const TitleButtons b = TitleButtonsOf(w);
  const int width = SysMetrics().titleButtonWidth;
  // A negative position means the frame lacks that button. The range is half open: at 10 with
  // width 3 it takes columns 10, 11 and 12. The row needs no test, as the point is known to lie in
  // the title bar.
  auto on = [x, width](int at) { return at >= 0 && x >= at && x < at + width; };
  if (on(b.sysMenu)) {
    OpenSystemMenu(hwnd);
  } else if (on(b.minimize)) {
    SysCommand(hwnd, SC_MINIMIZE);
  } else if (on(b.maximize)) {
    SysCommand(hwnd, w.frame->maximized ? SC_RESTORE : SC_MAXIMIZE);
  } else if (doubleClick && (w.frame->createFlags & FCF_MAXBUTTON)) {
    // A double click on the bare part of the bar works like the maximize button, and only on
    // frames that have one.
    SysCommand(hwnd, w.frame->maximized ? SC_RESTORE : SC_MAXIMIZE);
  } else if (!w.frame->maximized && !HandedToManager(w, 0)) {
    // The grabbed point is kept in frame coordinates. The capture brings the moves and the release
    // here even when the pointer leaves the frame.
    w.frame->dragging = true;
    w.frame->dragDx = x;
    w.frame->dragDy = y;
    WinSetCapture(HWND_DESKTOP, hwnd);
  }
}

}  // namespace

MRESULT FrameWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Find(hwnd);
  if (!w || !w->frame) return 0;
  switch (msg) {
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, 0, nullptr);
      PaintFrame(hwnd);
      WinEndPaint(hps);
      return 0;
    }
    case WM_SYSCOMMAND:
      SysCommand(hwnd, SHORT1FROMMP(mp1));
      return 0;
    case WM_CLOSE:
      // The client gets the close first and its answer is final; the default handling runs only
      // for a frame without a client.
      if (HWND client = w->frame->client; Find(client)) return WinSendMsg(client, WM_CLOSE, mp1, mp2);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      // The casts to SHORT keep the sign: under capture the pointer can be left of or below the
      // frame, and 0xFFFF must read as -1, not 65535.
      FrameButtonDown(*w, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                      msg == WM_BUTTON1DBLCLK);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (w->frame->dragging) MouseDrag(*w);
      if (w->frame->sizing) MouseSize(*w);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
      // The capture is released only if this frame was tracking, so that a stray button-up does
      // not take it from another window.
      if (w->frame->dragging || w->frame->sizing) {
        w->frame->dragging = w->frame->sizing = false;
        WinSetCapture(HWND_DESKTOP, 0);
      }
      return MRFROMLONG(TRUE);
    case WM_CHAR: {
      const USHORT flags = SHORT1FROMMP(mp1), vk = SHORT2FROMMP(mp2);
      if (w->frame->minimized && (flags & KC_VIRTUALKEY) && (vk == VK_NEWLINE || vk == VK_ENTER)) {
        SysCommand(hwnd, SC_RESTORE);
        return MRFROMLONG(TRUE);
      }
      return 0;
    }
    case WM_SIZE:
      // Places the menu and the client anew; the client hears of it through its own WM_SIZE if its
      // size changed.
      LayoutFrame(hwnd);
      return 0;
    case WM_SETWINDOWTEXT:
    case WM_QUERYWINDOWTEXT:
    case WM_QUERYWINDOWTEXTLENGTH:
    case WM_CREATE:
    case WM_DESTROY:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      // Commands and the program's own messages belong to the client.
      if (msg == WM_COMMAND || msg == WM_HELP || msg >= 0x0200) {
        if (HWND client = w->frame->client; Find(client)) return WinSendMsg(client, msg, mp1, mp2);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

namespace {

// Takes the same path as a close from the system menu. An active frame that is disabled for input
// is left alone.
void CloseActiveFrame() {
  Window* a = Find(S().active);
  if (a && a->frame && InputEnabled(*a)) {
    WinPostMsg(a->hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, TRUE));
  }
}

}  // namespace

MRESULT DesktopWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, 0, nullptr);
      look::Current().paintDesktop(hwnd);
      WinEndPaint(hps);
      return 0;
    }
    case WM_BUTTON1DOWN: {
      const int x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
      // The look decides which spots of the desktop act as keys, so the hit test follows what it
      // has drawn.
      switch (look::Current().desktopKeyAt(w->cx, x, y)) {
        case look::DesktopKey::WindowList: OpenWindowList(); break;
        case look::DesktopKey::Close: CloseActiveFrame(); break;
        case look::DesktopKey::None: break;
      }
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm

using namespace pm;

// Returns 0 if the frame or the client cannot be made. A missing menu resource is no failure: the
// frame then simply has no menu.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, USHORT idResources,
                        PHWND phwndClient) {
  const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
  if (phwndClient) *phwndClient = 0;
  // Made hidden and without size; WS_VISIBLE is held back until all the parts are in place.
  const HWND frame = WinCreateWindow(hwndParent ? hwndParent : HWND_DESKTOP, WC_FRAME, pszTitle,
                                     (flStyle & ~WS_VISIBLE) | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0, HWND_TOP,
                                     0, nullptr, nullptr);
  if (!frame) return 0;
  Window* w = Find(frame);
  // Border, title bar and buttons are worked out from these flags, so they must be set before
  // LayoutFrame runs.
  w->frame->createFlags = flags;
  if ((flStyle & FS_ICON) || (flags & FCF_ICON)) {
    // Only the pointer is kept, so the resource has to outlive the frame.
    w->frame->icon = static_cast<const ICONTEMPLATE*>(WinLoadResource(hmod, RT_POINTER, idResources, nullptr));
  }
  if (flags & FCF_MENU) {
    const void* menu = WinLoadResource(hmod, RT_MENU, idResources, nullptr);
    if (menu) {
      const HWND hwndMenu = WinCreateWindow(frame, WC_MENU, nullptr, WS_VISIBLE, 0, 0, 0, 0, frame,
                                            HWND_TOP, FID_MENU, const_cast<void*>(menu), nullptr);
      if (Window* f = Find(frame)) f->frame->menu = hwndMenu;
    }
  }
  // A null or empty class name gives a frame without a client, and *phwndClient stays 0.
  if (pszClientClass && *pszClientClass) {
    const HWND client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0,
                                        0, 0, frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    if (!client) {
      // Destroying the frame takes an already created menu with it.
      WinDestroyWindow(frame);
      return 0;
    }
    Find(frame)->frame->client = client;
    if (phwndClient) *phwndClient = client;
  }
  LayoutFrame(frame);
  if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
  return frame;
}
