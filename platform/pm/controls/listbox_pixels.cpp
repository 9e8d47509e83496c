// Where the rows and the scroll bar of a list box stand in pixels, and what the mouse does on
// them: a click chooses an entry, the arrows scroll a row, the trough a page, the thumb drags.
#include "platform/pm/controls/listbox_pixels.h"

#include <algorithm>
#include <cstdint>

#include "platform/pm/metrics.h"

namespace pm::controls::listbox {
namespace {

constexpr int kBorder = 2;  // the sunken border: a bevel and an outline
constexpr int kRowGap = 2;  // a row's height beyond the font's: room for the focus mark
constexpr int kInset = 2;   // from the row's edge to its text
constexpr int kMinThumb = 6;

// a * b / c rounded to the nearest, without overflow for any list a window can hold.
LONG Scale(int64_t a, int64_t b, int64_t c) { return static_cast<LONG>((a * b + c / 2) / c); }

struct Spot {
  int x, y;  // from the window's top-left, y down
};

Spot SpotOf(HWND hwnd, MPARAM mp1) {
  const Point p = DecodePoint(mp1);
  return {p.x, static_cast<int>(ClientRect(hwnd).yTop) - 1 - p.y};
}

PixelGeometry WindowGeometry(HWND hwnd) {
  const RECTL r = ClientRect(hwnd);
  return GeometryOf(static_cast<int>(r.xRight - r.xLeft), static_cast<int>(r.yTop - r.yBottom));
}

void Hold(HWND hwnd, ListState& state, ListState::Held part) {
  state.held = part;
  WinSetCapture(HWND_DESKTOP, hwnd);
}

void Release(HWND hwnd, ListState& state) {
  if (state.held == ListState::Held::kNone) return;
  state.held = ListState::Held::kNone;
  WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  Refresh(hwnd, state);
}

void PressScrollBar(HWND hwnd, ListState& state, const PixelGeometry& g, Spot at) {
  const LONG top = static_cast<LONG>(state.top);
  if (g.up.Contains(at.x, at.y)) {
    Hold(hwnd, state, ListState::Held::kUp);
    return ScrollTo(hwnd, state, top - 1);
  }
  if (g.down.Contains(at.x, at.y)) {
    Hold(hwnd, state, ListState::Held::kDown);
    return ScrollTo(hwnd, state, top + 1);
  }
  const Box thumb = ThumbOf(g, state);
  if (thumb.Empty() || !g.trough.Contains(at.x, at.y)) return;
  const LONG page = LayoutOf(hwnd, state).Page();
  if (at.y < thumb.y) return ScrollTo(hwnd, state, top - page);
  if (at.y >= thumb.y + thumb.cy) return ScrollTo(hwnd, state, top + page);
  state.grab = at.y - thumb.y;
  Hold(hwnd, state, ListState::Held::kThumb);
}

// The thumb follows the pointer, held where it was taken; the view follows the thumb.
void DragThumb(HWND hwnd, ListState& state, const PixelGeometry& g, Spot at) {
  const Box thumb = ThumbOf(g, state);
  const int span = g.trough.cy - thumb.cy;
  if (thumb.Empty() || span <= 0) return;
  const int offset = std::clamp(at.y - state.grab - g.trough.y, 0, span);
  const LONG top = Scale(offset, static_cast<int64_t>(MaxTop(state, LayoutOf(hwnd, state))), span);
  if (static_cast<size_t>(top) != state.top) ScrollTo(hwnd, state, top);
}

void PressEntry(HWND hwnd, ListState& state, const PixelGeometry& g, Spot at, bool twice) {
  const int row = (at.y - g.items.y) / g.rowHeight;
  if (row >= g.rows) return;  // the part of a row below the last whole one
  const size_t index = state.top + static_cast<size_t>(row);
  if (index < state.items.Count()) ClickEntry(hwnd, state, index, twice);
}

}  // namespace

PixelGeometry GeometryOf(int cx, int cy) {
  const SystemMetrics& m = SysMetrics();
  PixelGeometry g;
  const int innerCx = std::max(0, cx - 2 * kBorder), innerCy = std::max(0, cy - 2 * kBorder);
  const int barCx = std::min(m.scrollBarWidth, innerCx);
  g.items = {kBorder, kBorder, innerCx - barCx, innerCy};
  g.bar = {kBorder + innerCx - barCx, kBorder, barCx, innerCy};
  g.rowHeight = m.charHeight + kRowGap;
  g.textInset = kInset;
  g.rows = std::max(1, innerCy / g.rowHeight);
  g.columns = std::max(1, (g.items.cx - 2 * kInset) / m.charWidth);
  // Right of the bar's dividing line: the arrows, square while there is room, each with a
  // line between it and the trough.
  const int buttonCx = std::max(0, barCx - 1);
  const int arrowCy = std::min(buttonCx, std::max(0, (innerCy - 2) / 2));
  g.up = {g.bar.x + 1, g.bar.y, buttonCx, arrowCy};
  g.down = {g.bar.x + 1, g.bar.y + innerCy - arrowCy, buttonCx, arrowCy};
  const int troughTop = g.up.y + arrowCy + 1;
  g.trough = {g.bar.x + 1, troughTop, buttonCx, std::max(0, g.down.y - 1 - troughTop)};
  return g;
}

Box ThumbOf(const PixelGeometry& g, const ListState& state) {
  const auto count = static_cast<int64_t>(state.items.Count());
  if (count <= g.rows || g.trough.cy < kMinThumb) return {};
  const int shortest = std::clamp(g.up.cy, kMinThumb, g.trough.cy);
  const int length = std::max<int>(shortest, Scale(g.trough.cy, g.rows, count));
  const int64_t maxTop = count - g.rows;
  const int64_t top = std::min<int64_t>(static_cast<int64_t>(state.top), maxTop);
  const int offset = Scale(g.trough.cy - length, top, maxTop);
  return {g.trough.x, g.trough.y + offset, g.trough.cx, length};
}

MRESULT OnPixelMouse(HWND hwnd, USHORT msg, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const PixelGeometry g = WindowGeometry(hwnd);
  const Spot at = SpotOf(hwnd, mp1);
  switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      // A quick second click on the scroll bar scrolls again.
      if (g.bar.Contains(at.x, at.y))
        PressScrollBar(hwnd, state, g, at);
      else if (g.items.Contains(at.x, at.y))
        PressEntry(hwnd, state, g, at, msg == WM_BUTTON1DBLCLK);
      return MRFROMSHORT(TRUE);
    case WM_MOUSEMOVE:
      if (state.held != ListState::Held::kThumb) return MRFROMSHORT(FALSE);
      DragThumb(hwnd, state, g, at);
      return MRFROMSHORT(TRUE);
    default:
      Release(hwnd, state);
      return MRFROMSHORT(TRUE);
  }
}

}  // namespace pm::controls::listbox
