// Keys and mouse of list boxes.
#include <algorithm>
#include <string>

#include "platform/pm/controls/listbox.h"
#include "platform/pm/controls/listbox_input.h"
#include "platform/pm/system.h"

namespace pm::controls::listbox {
namespace {

// Turns keys and mouse messages into ScrollTo, Choose and ClickEntry, which change the window's
// ListState and refresh it. OnMouse answers the wheel first, then lets a press take the focus,
// then passes pixel mode on to OnPixelMouse; what follows works in cells. A disabled list ignores
// keys and presses but still scrolls by the wheel.
constexpr LONG kWheelLines = 3;

// From the window's top-left, y down, as the look lays the list out.
struct Spot {
  int x, y;
};

Spot SpotOf(HWND hwnd, MPARAM mp1) {
  const Point p = DecodePoint(mp1);
  return {p.x, static_cast<int>(ClientRect(hwnd).yTop) - 1 - p.y};
}

void Hold(HWND hwnd, ListState& state, look::ScrollPart part) {
  state.held = part;
  WinSetCapture(HWND_DESKTOP, hwnd);
}

void Release(HWND hwnd, ListState& state) {
  if (state.held == look::ScrollPart::kNone) return;
  state.held = look::ScrollPart::kNone;
  WinSetCapture(HWND_DESKTOP, NULLHANDLE);
  Refresh(hwnd, state);
}

// The arrows scroll a row; the trough scrolls a page, or takes the view to where it is clicked
// where the look has it so; the thumb is held to be dragged.
void PressScrollBar(HWND hwnd, ListState& state, const look::ListGeometry& g, Spot at) {
  const look::Look& look = look::Current();
  const look::ScrollRange range = RangeOf(state, g);
  const LONG top = static_cast<LONG>(state.top);
  switch (const look::ScrollPart part = look.scrollPartAt(g.bar, range, at.x, at.y)) {
    case look::ScrollPart::kLineUp:
      Hold(hwnd, state, part);
      return ScrollTo(hwnd, state, top - 1);
    case look::ScrollPart::kLineDown:
      Hold(hwnd, state, part);
      return ScrollTo(hwnd, state, top + 1);
    case look::ScrollPart::kPageUp:
      return ScrollTo(hwnd, state, top - PageOf(g));
    case look::ScrollPart::kPageDown:
      return ScrollTo(hwnd, state, top + PageOf(g));
    case look::ScrollPart::kJump:
      return ScrollTo(hwnd, state, static_cast<LONG>(look.firstForThumb(g.bar, range, at.y)));
    case look::ScrollPart::kThumb:
      state.grab = at.y - look.scrollBarParts(g.bar, range).thumb.y;
      return Hold(hwnd, state, part);
    case look::ScrollPart::kNone:
      return;
  }
}

// The thumb follows the pointer, held where it was taken; the view follows the thumb.
void DragThumb(HWND hwnd, ListState& state, const look::ListGeometry& g, Spot at) {
  const size_t top = look::Current().firstForThumb(g.bar, RangeOf(state, g), at.y - state.grab);
  if (top != state.top) ScrollTo(hwnd, state, static_cast<LONG>(top));
}

void PressEntry(HWND hwnd, ListState& state, const look::ListGeometry& g, Spot at, bool twice) {
  const int row = (at.y - g.items.y) / g.rowHeight;
  if (row >= g.rows) return;  // the part of a row below the last whole one
  const size_t index = state.top + static_cast<size_t>(row);
  if (index < state.items.Count()) ClickEntry(hwnd, state, index, twice);
}

// The selected entries, or every entry when none is selected, one a line.
void CopyEntries(const ListState& state) {
  const ListItems& items = state.items;
  const bool all = items.SelectedCount() == 0;
  std::string text;
  for (size_t i = 0; i < items.Count(); ++i) {
    if (!all && !items.IsSelected(i)) continue;
    if (!text.empty()) text += '\n';
    text += items.Text(i);
  }
  if (!text.empty()) CopyToClipboard(text);
}

}  // namespace

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  if (msg == WM_MOUSEWHEEL) {
    const auto notches = static_cast<SHORT>(SHORT1FROMMP(mp2));
    ScrollTo(hwnd, state, static_cast<LONG>(state.top) - notches * kWheelLines);
    return MRFROMSHORT(TRUE);
  }
  const look::ListGeometry g = GeometryOf(hwnd, state);
  const Spot at = SpotOf(hwnd, mp1);
  switch (msg) {
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
      if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      // A quick second click on the scroll bar scrolls again.
      if (g.bar.Contains(at.x, at.y))
        PressScrollBar(hwnd, state, g, at);
      else if (g.items.Contains(at.x, at.y))
        PressEntry(hwnd, state, g, at, msg == WM_BUTTON1DBLCLK);
      return MRFROMSHORT(TRUE);
    case WM_MOUSEMOVE:
      if (state.held != look::ScrollPart::kThumb) return MRFROMSHORT(FALSE);
      DragThumb(hwnd, state, g, at);
      return MRFROMSHORT(TRUE);
    default:
      Release(hwnd, state);
      return MRFROMSHORT(TRUE);
  }
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || !IsEnabled(hwnd) || (key.flags & KC_ALT) != 0) return false;
  ListState& state = StateOf(hwnd);
  if (ClipboardKeyOf(key) == ClipboardKey::kCopy) {
    CopyEntries(state);
    return true;
  }
  const size_t count = state.items.Count();
  const look::ListGeometry g = GeometryOf(hwnd, state);
  if (key.Virtual(VK_ENTER) || key.Virtual(VK_NEWLINE)) {
    Notify(hwnd, LN_ENTER);
    return false;
  }
  if (key.Virtual(VK_LEFT) || key.Virtual(VK_RIGHT)) {
    if (!state.sideways) return false;
    if (key.vk == VK_LEFT && state.shift > 0) --state.shift;
    if (key.vk == VK_RIGHT) ++state.shift;
    Refresh(hwnd, state);
    return true;
  }
  if (key.Space()) {
    if (count > 0) Choose(hwnd, state, state.cursor, true);
    return true;
  }
  if ((key.flags & KC_VIRTUALKEY) == 0) return false;
  const size_t page = static_cast<size_t>(PageOf(g));
  size_t target = state.cursor;
  switch (key.vk) {
    case VK_UP: target = state.cursor > 0 ? state.cursor - 1 : 0; break;
    case VK_DOWN: target = state.cursor + 1; break;
    case VK_PAGEUP: target = state.cursor > page ? state.cursor - page : 0; break;
    case VK_PAGEDOWN: target = state.cursor + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count; break;
    default: return false;
  }
  if (count > 0) Choose(hwnd, state, std::min(target, count - 1), false);
  return true;
}

}  // namespace pm::controls::listbox
