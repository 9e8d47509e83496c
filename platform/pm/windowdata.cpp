// Window text, window words and the default window procedure.
#include <algorithm>
#include <cstring>

#include "platform/pm/controls.h"
#include "platform/pm/windows.h"

using namespace pm;

// The text goes through the window procedure, so a class can keep it in its own way;
// WinDefWindowProc keeps it in Window::text. A null text is sent as an empty one.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  if (!Find(hwnd)) return FALSE;
  return WinSendMsg(hwnd, pm::WM_SETWINDOWTEXT, MPFROMP(pszText ? pszText : ""), MPVOID) ? TRUE
                                                                                           : FALSE;
}

// cchBufferMax includes the terminating zero. With the default procedure the returned count does
// not.
SHORT WinQueryWindowText(HWND hwnd, SHORT cchBufferMax, PCHAR pchBuffer) {
  if (!Find(hwnd) || !pchBuffer || cchBufferMax <= 0) return 0;
  return static_cast<SHORT>(LONGFROMMR(
      WinSendMsg(hwnd, pm::WM_QUERYWINDOWTEXT, MPFROMSHORT(cchBufferMax), MPFROMP(pchBuffer))));
}

SHORT WinQueryWindowTextLength(HWND hwnd) {
  if (!Find(hwnd)) return 0;
  return static_cast<SHORT>(LONGFROMMR(WinSendMsg(hwnd, pm::WM_QUERYWINDOWTEXTLENGTH, MPVOID, MPVOID)));
}

namespace {

// The whole value must lie within the window's words: with 4 bytes, a USHORT fits at index 2 but
// not at 3. Negative indexes are refused before the conversion to size_t could turn them into huge
// ones.
bool WordSpan(Window& w, SHORT index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) + size <= w.words.size();
}

}  // namespace

BOOL WinSetWindowUShort(HWND hwnd, SHORT index, USHORT us) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (index == QWS_ID) {
    w->id = us;
    // WinWindowFromID remembers children by id, so a changed id must make those answers stale.
    ++S().treeVersion;
    return TRUE;
  }
  if (!WordSpan(*w, index, sizeof us)) return FALSE;
  // Copied bytewise, because the index need not be aligned for the type.
  std::memcpy(&w->words[index], &us, sizeof us);
  return TRUE;
}

USHORT WinQueryWindowUShort(HWND hwnd, SHORT index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index == QWS_ID) return w->id;
  USHORT us = 0;
  if (WordSpan(*w, index, sizeof us)) std::memcpy(&us, &w->words[index], sizeof us);
  return us;
}

BOOL WinSetWindowULong(HWND hwnd, SHORT index, ULONG ul) {
  Window* w = Find(hwnd);
  if (!w) return FALSE;
  if (index == QWL_STYLE) {
    // Replaces the whole style; a caller that wants to change one bit must query the rest first.
    // The window itself is invalidated, its children are not.
    w->style = ul;
    InvalidateWindow(hwnd, false);
    return TRUE;
  }
  if (!WordSpan(*w, index, sizeof ul)) return FALSE;
  std::memcpy(&w->words[index], &ul, sizeof ul);
  return TRUE;
}

// Returns 0 for an unknown window or an index outside the words, which a caller can't tell from a
// stored 0.
ULONG WinQueryWindowULong(HWND hwnd, SHORT index) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (index == QWL_STYLE) return w->style;
  if (index == QWS_ID) return w->id;
  ULONG ul = 0;
  if (WordSpan(*w, index, sizeof ul)) std::memcpy(&ul, &w->words[index], sizeof ul);
  return ul;
}

// The fallback for window procedures: a class that passes on the text messages gets its text
// stored, copied and measured here, which is what makes WinSetWindowText and the two text queries
// work for it.
MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case pm::WM_SETWINDOWTEXT: {
      const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
      w->text = text ? text : "";
      InvalidateWindow(hwnd, false);
      RepaintIfDue();
      return MRFROMLONG(TRUE);
    }
    case pm::WM_QUERYWINDOWTEXT: {
      const int size = SHORT1FROMMP(mp1);
      char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
      if (!buffer || size <= 0) return 0;
      // One byte is kept for the terminator: with size 5 and the text "window", n is 4, the buffer
      // gets "wind" and the zero goes into its last byte.
      const size_t n = std::min(w->text.size(), static_cast<size_t>(size - 1));
      std::memcpy(buffer, w->text.data(), n);
      buffer[n] = '\0';
      return MRFROMLONG(n);
    }
    case pm::WM_QUERYWINDOWTEXTLENGTH:
      return MRFROMLONG(w->text.size());
    case WM_PAINT: {
      // A window that paints nothing of its own shows the window colour, not what was below.
      RECTL rcl;
      HPS hps = WinBeginPaint(hwnd, 0, &rcl);
      WinFillRect(hps, &rcl, SYSCLR_WINDOW);
      WinEndPaint(hps);
      return 0;
    }
    case WM_CLOSE: {
      // The close of a frame or of its client ends the program's loop.
      Window* parent = Find(w->parent);
      if (w->frame || (parent && parent->frame && w->id == FID_CLIENT)) {
        // Posted and not sent, so this procedure returns before the quit is handled. Other windows
        // ignore WM_CLOSE here.
        WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
      }
      return 0;
    }
    default:
      return 0;
  }
}
