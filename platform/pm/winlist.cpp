// The window list: the frames with a task-list entry, to switch to or close.
#include "platform/pm/winlist.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/focus.h"
#include "platform/pm/look/look.h"
#include "platform/pm/menumode.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

// The frames are gathered once, when the list opens, and hilite is an index into them. A frame may
// be destroyed meanwhile, so its handle is looked up again before use.
struct WindowList : WindowExtra {
  std::vector<HWND> frames;
  int hilite = 0;
  HWND savedFocus = 0;
};

// The open list, or 0. It is cleared before the focus is moved on purpose, which keeps the
// WM_SETFOCUS case from closing the list a second time.
HWND gWindowList = 0;

// Null when the window is gone, has no extra yet or has one of another kind; callers must test it.
WindowList* ListOf(HWND hwnd) { return dynamic_cast<WindowList*>(GetWindowExtra(hwnd)); }

std::vector<HWND> TaskFrames() {
  std::vector<HWND> frames;
  for (HWND h : Desktop().children) {
    Window* w = Find(h);
    if (w && w->frame && (w->frame->createFlags & FCF_TASKLIST) && (w->style & WS_VISIBLE)) frames.push_back(h);
  }
  // Sorted by handle, so an entry's place doesn't depend on the z-order.
  std::sort(frames.begin(), frames.end());
  return frames;
}

std::string EntryText(HWND frame) {
  Window* w = Find(frame);
  if (!w) return {};
  std::string text = w->text.empty() ? "(untitled)" : w->text;
  if (w->frame && w->frame->minimized) text += " (minimized)";
  return text;
}

// A frame that has gone still gives an empty entry, so positions here match those in list.frames.
std::vector<std::string> Entries(const WindowList& list) {
  std::vector<std::string> entries;
  for (HWND frame : list.frames) entries.push_back(EntryText(frame));
  return entries;
}

// The focus goes back before the list goes, so that it never falls elsewhere in between.
void CloseList(HWND hwnd, bool restoreFocus) {
  WindowList* list = ListOf(hwnd);
  // Read now, because the list's state is destroyed with its window.
  const HWND saved = list ? list->savedFocus : 0;
  if (gWindowList == hwnd) gWindowList = 0;
  Window* back = Find(saved);
  // The remembered window may have been destroyed, hidden or disabled while the list was open;
  // then the focus isn't moved here.
  if (restoreFocus && back && IsShown(*back) && InputEnabled(*back)) SetFocusTo(saved);
  WinDestroyWindow(hwnd);
}

// The frame takes the focus, then the list closes. Were the list to close as it lost the focus,
// its going would hand the focus to the topmost frame before the chosen one came up.
void SwitchTo(HWND hwnd, int index) {
  WindowList* list = ListOf(hwnd);
  if (!list || index < 0 || index >= static_cast<int>(list->frames.size())) return;
  // Kept by value, since the focus changes below can destroy the list.
  const HWND frame = list->frames[index];
  if (gWindowList == hwnd) gWindowList = 0;
  Window* w = Find(frame);
  if (w && !InputEnabled(*w)) {
    // A frame that waits for its modal dialog: the dialog is what it switches to.
    for (HWND h : Desktop().children) {
      Window* d = Find(h);
      // Desktop children run from the top, so this picks the topmost usable window owned by the
      // frame.
      if (d && h != frame && d->owner && TopLevelOf(d->owner) == frame && IsShown(*d) && InputEnabled(*d)) {
        SetFocusTo(h);
        break;
      }
    }
  } else if (w && w->frame->minimized) {
    WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE);
  } else if (w) {
    SetFocusTo(frame);
  }
  // If nothing took the focus, for instance because the frame has gone, the list still has it and
  // hands it back to the saved window. Otherwise the new focus is left alone. Find comes first
  // because the list may already have been destroyed.
  if (Find(hwnd)) CloseList(hwnd, S().focus == hwnd);
}

void CloseFrame(HWND hwnd, int index) {
  WindowList* list = ListOf(hwnd);
  if (!list || index < 0 || index >= static_cast<int>(list->frames.size())) return;
  const HWND frame = list->frames[index];
  CloseList(hwnd, true);
  // Posted after the list has closed, so the frame handles the command with the focus already
  // restored. It goes to the handle copied above, as the list's state no longer exists.
  WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

void PaintList(HWND hwnd) {
  Window* w = Find(hwnd);
  WindowList* list = ListOf(hwnd);
  if (!w || !list) return;
  const look::WindowListLook shown{Entries(*list), list->hilite};
  look::Current().paintWindowList(hwnd, shown);
  // The look may give no caret, and then no cursor is created.
  if (const auto caret = look::Current().windowListCaret(shown, w->cy)) {
    WinCreateCursor(hwnd, static_cast<SHORT>(caret->x), static_cast<SHORT>(caret->y));
  }
}

// The look's layout, kept to the screen.
look::WindowListLayout LayOutWindowList(const std::vector<std::string>& entries) {
  // Opening the list and finding the clicked entry both use this layout, so the rows agree with
  // the size of the window.
  look::WindowListLayout layout = look::Current().windowListLayout(entries);
  layout.width = std::min(layout.width, ScreenWidth());
  layout.height = std::min(layout.height, ScreenHeight());
  return layout;
}

}  // namespace

void OpenWindowList() {
  EndMenuMode();
  // A second request brings the focus to the open list instead of making another, and its entries
  // are not gathered again.
  if (Find(gWindowList)) {
    SetFocusTo(gWindowList);
    return;
  }
  auto list = std::make_unique<WindowList>();
  list->frames = TaskFrames();
  // A transient focus is not worth returning to, so 0 is stored and CloseList restores nothing.
  list->savedFocus = IsTransientFocus(S().focus) ? 0 : S().focus;
  const look::WindowListLayout layout = LayOutWindowList(Entries(*list));
  const int width = layout.width, height = layout.height;
  // Centred on the screen: a list 30 by 11 on a screen of 80 by 25 stands at 25, 7.
  const int x = (ScreenWidth() - width) / 2, y = (ScreenHeight() - height) / 2;
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, kWindowListClass, nullptr, WS_CLIPSIBLINGS, static_cast<SHORT>(x),
                                    static_cast<SHORT>(y), static_cast<SHORT>(width), static_cast<SHORT>(height), 0,
                                    HWND_TOP, 0, nullptr, nullptr);
  if (!hwnd) return;
  // Attached before the list is shown and focused, so painting and keys find it. Messages that
  // come during creation find no list, one reason for the null tests in the procedure.
  SetWindowExtra(hwnd, std::move(list));
  gWindowList = hwnd;
  WinShowWindow(hwnd, TRUE);
  SetFocusTo(hwnd);
}

MRESULT WindowListWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT: {
      HPS hps = WinBeginPaint(hwnd, 0, nullptr);
      PaintList(hwnd);
      WinEndPaint(hps);
      return 0;
    }
    case WM_CHAR: {
      WindowList* list = ListOf(hwnd);
      if (!list) return 0;
      const USHORT flags = SHORT1FROMMP(mp1), vk = SHORT2FROMMP(mp2);
      const int n = static_cast<int>(list->frames.size());
      // Keys without a virtual key code are swallowed: they are reported as handled and do
      // nothing.
      if (!(flags & KC_VIRTUALKEY)) return MRFROMLONG(TRUE);
      switch (vk) {
        case VK_UP:
        case VK_DOWN:
          // Wraps at both ends. With 3 entries, up from 0 gives (-1 % 3 + 3) % 3 = 2 and down from
          // 2 gives 0; adding n is needed because the remainder of a negative number is negative.
          // An empty list is skipped, as n would be a zero divisor.
          if (n) list->hilite = ((list->hilite + (vk == VK_UP ? -1 : 1)) % n + n) % n;
          InvalidateWindow(hwnd, false);
          break;
        case VK_NEWLINE:
        case VK_ENTER:
          // This and the two cases below can destroy the list, so the pointer must not be used
          // after them.
          SwitchTo(hwnd, list->hilite);
          break;
        case VK_DELETE:
          CloseFrame(hwnd, list->hilite);
          break;
        case VK_ESC:
          CloseList(hwnd, true);
          break;
        default:
          break;
      }
      return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1DOWN: {
      Window* w = Find(hwnd);
      WindowList* list = ListOf(hwnd);
      if (!w || !list) return 0;
      // The mouse position counts up from the bottom and entries count from the top: in a window
      // 10 high, y 9 becomes 0. The cast keeps the sign of a position below the window.
      const int fromTop = w->cy - 1 - static_cast<SHORT>(SHORT2FROMMP(mp1));
      const int index = LayOutWindowList(Entries(*list)).entryAt(fromTop, static_cast<int>(list->frames.size()));
      if (index >= 0) SwitchTo(hwnd, index);
      return MRFROMLONG(TRUE);
    }
    // The low word of mp2 is zero when the focus is lost. During SwitchTo and CloseList
    // gWindowList is already 0, so they finish the closing themselves.
    case WM_SETFOCUS:
      // The focus went elsewhere: the list closes and leaves it there.
      if (!SHORT1FROMMP(mp2) && HWNDFROMMP(mp1) != hwnd && gWindowList == hwnd) CloseList(hwnd, false);
      return 0;
    case WM_CLOSE:
      CloseList(hwnd, true);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm
