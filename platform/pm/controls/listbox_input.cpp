// Keys and mouse of list boxes.
#include <algorithm>
#include <string>

#include "platform/pm/controls/listbox_pixels.h"
#include "platform/pm/controls/pixellook.h"
#include "platform/pm/system.h"

namespace pm::controls::listbox {
namespace {

constexpr LONG kWheelLines = 3;

// A click on the scroll column: the arrows move one line, the track jumps there.
void ClickScrollColumn(HWND hwnd, ListState& state, const Layout& layout, LONG rowFromTop) {
  const LONG top = static_cast<LONG>(state.top);
  if (layout.rows >= 3 && rowFromTop == 0) return ScrollTo(hwnd, state, top - 1);
  if (layout.rows >= 3 && rowFromTop == layout.rows - 1) return ScrollTo(hwnd, state, top + 1);
  const LONG span = std::max<LONG>(1, layout.rows - 1);
  ScrollTo(hwnd, state, static_cast<LONG>(MaxTop(state, layout)) * rowFromTop / span);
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
  const bool press = msg == WM_BUTTON1DOWN || msg == WM_BUTTON1DBLCLK;
  if (press) {
    if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
    WinSetFocus(HWND_DESKTOP, hwnd);
  }
  if (InPixels()) return OnPixelMouse(hwnd, msg, mp1);
  if (!press) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  const Layout layout = LayoutOf(hwnd, state);
  const Point p = DecodePoint(mp1);
  const LONG rowFromTop = layout.rows - 1 - p.y;
  if (rowFromTop < 0 || rowFromTop >= layout.rows) return MRFROMSHORT(TRUE);
  if (layout.overflow && p.x == layout.width - 1) {
    if (msg == WM_BUTTON1DOWN) ClickScrollColumn(hwnd, state, layout, rowFromTop);
    return MRFROMSHORT(TRUE);
  }
  const size_t index = state.top + static_cast<size_t>(rowFromTop);
  if (index < state.items.Count()) ClickEntry(hwnd, state, index, msg == WM_BUTTON1DBLCLK);
  return MRFROMSHORT(TRUE);
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || !IsEnabled(hwnd) || (key.flags & KC_ALT) != 0) return false;
  ListState& state = StateOf(hwnd);
  if (ClipboardKeyOf(key) == ClipboardKey::kCopy) {
    CopyEntries(state);
    return true;
  }
  const size_t count = state.items.Count();
  const Layout layout = LayoutOf(hwnd, state);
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
  const size_t page = static_cast<size_t>(layout.Page());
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
