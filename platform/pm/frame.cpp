#include "platform/pm/frame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/controls.h"
#include "platform/pm/frametrack.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"

namespace pm {

namespace {

void PaintIcon(Window& w) {
  Painter p(w.hwnd);
  const bool active = S().active == w.hwnd;
  p.fill(0, 0, w.cx, w.cy, theme::kDesktopFg, theme::kDesktopBg, kDesktopPattern);
  if (const ICONTEMPLATE* icon = w.frame->icon) {
    const uint8_t fg = static_cast<uint8_t>(DisplayColor(icon->clrForeground));
    const uint8_t bg = static_cast<uint8_t>(DisplayColor(icon->clrBackground));
    const int x = (w.cx - icon->cx) / 2;
    for (int r = 0; r < icon->cy && icon->apszRows; ++r) {
      p.fill(x, r, icon->cx, 1, fg, bg);
      if (icon->apszRows[r]) p.text(x, r, icon->apszRows[r], fg, bg, icon->cx);
    }
  }
  const int cells = std::min(TextCells(w.text), w.cx);
  const uint8_t bg = active ? theme::kIconTitleActiveBg : theme::kIconTitleBg;
  p.text((w.cx - cells) / 2, w.cy - 1, w.text, theme::kIconTitleFg, bg, w.cx);
}

}  // namespace

void PaintFrame(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !w->frame) return;
  const bool pixels = SysMetrics().pixels;
  if (w->frame->minimized) {
    pixels ? PaintIconPixels(*w) : PaintIcon(*w);
    return;
  }
  if (pixels) {
    PaintFramePixels(*w);
    return;
  }
  Painter p(hwnd);
  p.fill(0, 0, w->cx, w->cy, theme::kFrameFg, theme::kFrameBg);
  if (!HasBorder(*w)) return;
  const bool doubled = (w->frame->createFlags & FCF_SIZEBORDER) != 0;
  p.box(0, 0, w->cx, w->cy, theme::kFrameFg, theme::kFrameBg, doubled);
  if (!(w->frame->createFlags & FCF_TITLEBAR) && !w->frame->dialog) return;
  const bool active = S().active == hwnd;
  const uint8_t fg = active ? theme::kTitleActiveFg : theme::kTitleInactiveFg;
  const uint8_t bg = active ? theme::kTitleActiveBg : theme::kTitleInactiveBg;
  p.fill(1, 0, w->cx - 2, 1, fg, bg, doubled ? U'═' : U'─');
  const TitleButtons b = TitleButtonsOf(*w);
  if (b.sysMenu >= 0) p.text(b.sysMenu, 0, "[-]", fg, bg);
  if (b.minimize >= 0) p.text(b.minimize, 0, "[v]", fg, bg);
  if (b.maximize >= 0) p.text(b.maximize, 0, w->frame->maximized ? "[=]" : "[^]", fg, bg);
  const int left = b.sysMenu >= 0 ? 5 : 2;
  int right = w->cx - 2;
  if (b.minimize >= 0) right = b.minimize - 1;
  else if (b.maximize >= 0) right = b.maximize - 1;
  const int room = right - left;
  const std::string title = KeyboardTrackedFrame() == hwnd ? kTrackingTitle : w->text;
  if (room <= 2 || title.empty()) return;
  const int cells = std::min(TextCells(title) + 2, room);
  const int x = left + (room - cells) / 2;
  p.put(x, 0, U' ', fg, bg);
  const int drawn = p.text(x + 1, 0, title, fg, bg, cells - 2);
  p.put(x + 1 + drawn, 0, U' ', fg, bg);
}

namespace {

void SysCommand(HWND hwnd, USHORT command) {
  Window* w = Find(hwnd);
  if (!w || !w->frame) return;
  const ULONG flags = w->frame->createFlags;
  switch (command) {
    case SC_MINIMIZE:
      if ((flags & FCF_MINBUTTON) && !w->frame->minimized) {
        WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_MINIMIZE);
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
  if (!SysMetrics().pixels || w.parent != HWND_DESKTOP) return false;
  return display::CurrentBackend().handMoveToManager(w.hwnd, edges);
}

void FrameButtonDown(Window& w, int x, int y, bool doubleClick) {
  const HWND hwnd = w.hwnd;
  if (w.frame->minimized) {
    if (doubleClick) SysCommand(hwnd, SC_RESTORE);
    return;
  }
  if (const int edges = SizeEdgesAt(w, x, y)) {
    if (!HandedToManager(w, edges)) StartMouseSizing(w, edges);
    return;
  }
  const Rect title = TitleBarRect(w);
  if (!title.contains(x, y)) return;
  const TitleButtons b = TitleButtonsOf(w);
  const int width = SysMetrics().titleButtonWidth;
  auto on = [x, width](int at) { return at >= 0 && x >= at && x < at + width; };
  if (on(b.sysMenu)) {
    OpenSystemMenu(hwnd);
  } else if (on(b.minimize)) {
    SysCommand(hwnd, SC_MINIMIZE);
  } else if (on(b.maximize)) {
    SysCommand(hwnd, w.frame->maximized ? SC_RESTORE : SC_MAXIMIZE);
  } else if (doubleClick && (w.frame->createFlags & FCF_MAXBUTTON)) {
    SysCommand(hwnd, w.frame->maximized ? SC_RESTORE : SC_MAXIMIZE);
  } else if (!w.frame->maximized && !HandedToManager(w, 0)) {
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
      if (HWND client = w->frame->client; Find(client)) return WinSendMsg(client, WM_CLOSE, mp1, mp2);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      FrameButtonDown(*w, static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1)),
                      msg == WM_BUTTON1DBLCLK);
      return MRFROMLONG(TRUE);
    case WM_MOUSEMOVE:
      if (w->frame->dragging) MouseDrag(*w);
      if (w->frame->sizing) MouseSize(*w);
      return MRFROMLONG(TRUE);
    case WM_BUTTON1UP:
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
      // In pixels the desktop is the real one, drawn by others.
      if (!SysMetrics().pixels) {
        Painter p(hwnd);
        p.fill(0, 0, w->cx, w->cy, theme::kDesktopFg, theme::kDesktopBg, kDesktopPattern);
        p.text(DesktopCloseX(*w), w->cy - 1, kDesktopCloseEntry, theme::kMenuFg, theme::kMenuBg);
        p.text(DesktopEntryX(*w), w->cy - 1, kDesktopEntry, theme::kMenuFg, theme::kMenuBg);
      }
      WinEndPaint(hps);
      return 0;
    }
    case WM_BUTTON1DOWN: {
      const int x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
      if (SysMetrics().pixels || y >= CellsHigh(1)) return MRFROMLONG(TRUE);
      if (x >= DesktopEntryX(*w)) OpenWindowList();
      else if (x >= DesktopCloseX(*w) && x < DesktopEntryX(*w) - CellsWide(1)) CloseActiveFrame();
      return MRFROMLONG(TRUE);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm

using namespace pm;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, USHORT idResources,
                        PHWND phwndClient) {
  const ULONG flags = pflCreateFlags ? *pflCreateFlags : 0;
  if (phwndClient) *phwndClient = 0;
  const HWND frame = WinCreateWindow(hwndParent ? hwndParent : HWND_DESKTOP, WC_FRAME, pszTitle,
                                     (flStyle & ~WS_VISIBLE) | WS_CLIPSIBLINGS, 0, 0, 0, 0, 0, HWND_TOP,
                                     0, nullptr, nullptr);
  if (!frame) return 0;
  Window* w = Find(frame);
  w->frame->createFlags = flags;
  if ((flStyle & FS_ICON) || (flags & FCF_ICON)) {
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
  if (pszClientClass && *pszClientClass) {
    const HWND client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0,
                                        0, 0, frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    if (!client) {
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
