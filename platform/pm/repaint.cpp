// When windows are painted: WM_PAINT for invalid windows when the queue is idle, and from the
// calls that change windows during long loops; the screen goes to the backend after painting.
#include "platform/pm/repaint.h"

#include <chrono>
#include <vector>

#include "platform/display/backend.h"
#include "platform/display/text.h"
#include "platform/pm/clock.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"

namespace pm {
namespace {

constexpr int kFullWidth = 80, kFullHeight = 25;
constexpr const char* kTooSmall = "The screen is smaller than 80 x 25";

void CollectPaintOrder(HWND hwnd, std::vector<HWND>& order) {
  Window* w = Find(hwnd);
  if (!w) return;
  order.push_back(hwnd);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) CollectPaintOrder(*it, order);
}

// The first shown window in paint order that waits to be painted. Taking it marks it valid,
// and the hidden ones passed on the way too.
Window* FirstInvalid(bool take) {
  if (S().invalidCount == 0) return nullptr;
  std::vector<HWND> order;
  CollectPaintOrder(HWND_DESKTOP, order);
  for (HWND hwnd : order) {
    Window* w = Find(hwnd);
    if (!w || !w->invalid) continue;
    if (take) MarkInvalid(*w, false);
    if (IsShown(*w)) return w;
  }
  return nullptr;
}

}  // namespace

bool TakePaint(QMSG& msg) {
  Window* w = FirstInvalid(true);
  if (!w) return false;
  msg = QMSG{w->hwnd, WM_PAINT, MPVOID, MPVOID, MsTime(), POINTL{S().mouseX, S().mouseY}};
  return true;
}

bool AnyInvalid() { return FirstInvalid(false) != nullptr; }

namespace {

void PaintInvalidNow() {
  QMSG msg;
  for (int guard = 0; guard < 4096 && TakePaint(msg); ++guard) {
    WinSendMsg(msg.hwnd, WM_PAINT, MPVOID, MPVOID);
  }
}

void PresentCells(display::Backend& backend) {
  State& s = S();
  bool cursor = false;
  int cx = 0, cy = 0;
  if (Window* f = Find(s.focus); f && f->cursor && IsShown(*f)) {
    const Rect r = ScreenRect(*f);
    const int dx = r.x0 + f->cursorX, dy = r.y0 + f->cursorY;
    if (VisibleClip(*f).allows(dx, dy)) {
      cursor = true;
      cx = dx;
      cy = s.screen.height() - 1 - dy;
    }
  }
  backend.setCursor(cursor, cx, cy);
  if (s.screen.width() < kFullWidth || s.screen.height() < kFullHeight) {
    // The program's windows need the whole 80 x 25: say so on the bottom line, above all.
    display::CellBuffer shown = s.screen;
    const int row = shown.height() - 1;
    int x = 0;
    for (const display::Glyph& g : display::DecodeText(kTooSmall)) {
      if (x >= shown.width() || row < 0) break;
      shown.at(x++, row) = display::Cell{g.ch, 15, 4, display::kBold, false};
    }
    for (; x < shown.width() && row >= 0; ++x) shown.at(x, row) = display::Cell{U' ', 15, 4, display::kNone, false};
    backend.present(shown);
  } else {
    backend.present(s.screen);
  }
}

}  // namespace

void PresentScreen(bool force) {
  State& s = S();
  if (!s.initialized) return;
  const auto now = Now();
  if (!s.screenDirty && !force) return;
  if (!force && now - s.lastPresent < std::chrono::milliseconds(16)) return;
  display::Backend& backend = display::CurrentBackend();
  if (WindowsOwnSurfaces()) PresentPixels(backend);
  else PresentCells(backend);
  s.screenDirty = false;
  s.lastPresent = now;
  s.lastRepaint = now;
}

void RepaintIfDue() {
  State& s = S();
  if (!s.initialized) return;
  // Called for every change a window takes, so the cheap clock: a few milliseconds late at
  // most, which a 50 ms turn does not notice.
  const auto now = CoarseNow();
  if (now - s.lastRepaint < std::chrono::milliseconds(50)) return;
  // Painting may change windows again; those changes wait for the next turn.
  s.lastRepaint = now;
  PaintInvalidNow();
  PresentScreen(true);
}

void UpdateScreen() {
  if (!S().initialized) return;
  PaintInvalidNow();
  PresentScreen(true);
}

}  // namespace pm

using namespace pm;

BOOL WinInvalidateRect(HWND hwnd, PRECTL, BOOL fIncludeChildren) {
  if (hwnd == 0) hwnd = HWND_DESKTOP;
  if (!Find(hwnd)) return FALSE;
  InvalidateWindow(hwnd, fIncludeChildren != FALSE);
  return TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  std::vector<HWND> order;
  CollectPaintOrder(hwnd, order);
  for (HWND h : order) {
    Window* w = Find(h);
    if (!w || !w->invalid) continue;
    MarkInvalid(*w, false);
    if (IsShown(*w)) WinSendMsg(h, WM_PAINT, MPVOID, MPVOID);
  }
  return TRUE;
}
