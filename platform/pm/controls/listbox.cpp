// List boxes: single or multiple selection, vertical and sideways scrolling.
#include <algorithm>
#include <unordered_map>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/listitems.h"

namespace pm::controls {
namespace {

constexpr LONG kNone = -1;
constexpr LONG kError = -3;
constexpr LONG kWheelLines = 3;

struct ListState {
  ListItems items;
  bool multiple = false;
  bool sideways = false;
  size_t top = 0;
  size_t cursor = 0;
  size_t shift = 0;  // text units scrolled off to the left
  bool focused = false;
};

std::unordered_map<HWND, ListState> lists;

ListState& StateOf(HWND hwnd) {
  auto found = lists.find(hwnd);
  if (found != lists.end()) return found->second;
  const ULONG style = Style(hwnd);
  ListState state;
  state.multiple = (style & LS_MULTIPLESEL) != 0;
  state.sideways = (style & LS_HORZSCROLL) != 0;
  return lists.emplace(hwnd, std::move(state)).first->second;
}

// An index parameter: LIT_END / LIT_FIRST / LIT_NONE come as -1 in 16 or 32 bits.
LONG IndexArg(MPARAM mp) {
  const ULONG value = LONGFROMMP(mp);
  if (value == 0xFFFFu || value == 0xFFFFFFFFu) return kNone;
  if ((value & 0x80000000u) != 0) return kError;
  return static_cast<LONG>(value);
}

MRESULT IndexResult(LONG index) { return MRFROMLONG(static_cast<ULONG>(index)); }

struct Layout {
  LONG width, rows;
  bool overflow;
  LONG TextWidth() const { return overflow ? width - 1 : width; }
};

Layout LayoutOf(HWND hwnd, const ListState& state) {
  const RECTL rcl = ClientRect(hwnd);
  Layout layout{rcl.xRight - rcl.xLeft, std::max<LONG>(1, rcl.yTop - rcl.yBottom), false};
  layout.overflow = state.items.Count() > static_cast<size_t>(layout.rows) && layout.width > 1;
  return layout;
}

size_t MaxTop(const ListState& state, const Layout& layout) {
  const size_t rows = static_cast<size_t>(layout.rows);
  return state.items.Count() > rows ? state.items.Count() - rows : 0;
}

size_t MaxShift(const ListState& state, const Layout& layout) {
  const size_t width = static_cast<size_t>(std::max<LONG>(1, layout.TextWidth()));
  return state.items.MaxWidth() > width ? state.items.MaxWidth() - width : 0;
}

void PlaceCursor(HWND hwnd, const ListState& state, const Layout& layout) {
  if (!state.focused) return;
  const bool visible = state.items.Count() > 0 && state.cursor >= state.top &&
                       state.cursor < state.top + static_cast<size_t>(layout.rows);
  if (!visible) {
    WinDestroyCursor(hwnd);
    return;
  }
  const LONG row = static_cast<LONG>(state.cursor - state.top);
  WinCreateCursor(hwnd, 0, static_cast<SHORT>(layout.rows - 1 - row));
}

// Brings the indexes back into range after any change, then repaints.
void Refresh(HWND hwnd, ListState& state) {
  const Layout layout = LayoutOf(hwnd, state);
  const size_t count = state.items.Count();
  state.cursor = count == 0 ? 0 : std::min(state.cursor, count - 1);
  state.top = std::min(state.top, MaxTop(state, layout));
  state.shift = std::min(state.shift, MaxShift(state, layout));
  PlaceCursor(hwnd, state, layout);
  Changed(hwnd);
}

void ShowCursorEntry(HWND hwnd, ListState& state) {
  const size_t rows = static_cast<size_t>(LayoutOf(hwnd, state).rows);
  if (state.cursor < state.top) state.top = state.cursor;
  if (state.cursor >= state.top + rows) state.top = state.cursor - rows + 1;
}

void SelectOnly(ListState& state, size_t index) {
  state.items.ClearSelection();
  state.items.Select(index, true);
}

// The user put the cursor on an entry: a single-selection list selects it, a multiple one
// toggles it when asked to.
void Choose(HWND hwnd, ListState& state, size_t index, bool toggle) {
  state.cursor = index;
  ShowCursorEntry(hwnd, state);
  if (!state.multiple)
    SelectOnly(state, index);
  else if (toggle)
    state.items.Select(index, !state.items.IsSelected(index));
  Refresh(hwnd, state);
  if (!state.multiple || toggle) Notify(hwnd, LN_SELECT);
}

// The scroll column: arrows at its ends, a shaded track and the thumb where the view stands.
void DrawScrollColumn(HPS hps, const ListState& state, const Layout& layout, const Palette& p) {
  const LONG x = layout.width - 1;
  for (LONG row = 0; row < layout.rows; ++row) {
    DrawRowText(hps, "\xe2\x96\x91", x, x + 1, row, CLR_DARKGRAY, p.field, DT_LEFT);
  }
  LONG first = 0;
  LONG last = layout.rows - 1;
  if (layout.rows >= 3) {
    DrawRowText(hps, "^", x, x + 1, layout.rows - 1, p.text, p.dialog, DT_LEFT);
    DrawRowText(hps, "v", x, x + 1, 0, p.text, p.dialog, DT_LEFT);
    first = 1;
    last = layout.rows - 2;
  }
  const size_t maxTop = std::max<size_t>(1, MaxTop(state, layout));
  const LONG span = last - first;
  const LONG thumb = first + static_cast<LONG>(std::min(state.top, maxTop) * span / maxTop);
  FillRow(hps, x, x + 1, layout.rows - 1 - thumb, CLR_DARKGRAY);
}

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  ListState& state = StateOf(hwnd);
  const Palette p = QueryPalette(hps);
  const Layout layout = LayoutOf(hwnd, state);
  const bool enabled = IsEnabled(hwnd);
  RECTL all = ClientRect(hwnd);
  WinFillRect(hps, &all, p.field);
  const LONG textWidth = layout.TextWidth();
  for (LONG row = 0; row < layout.rows; ++row) {
    const size_t index = state.top + static_cast<size_t>(row);
    if (index >= state.items.Count()) break;
    const LONG y = layout.rows - 1 - row;
    LONG fore = enabled ? p.fieldText : p.dimmed;
    LONG back = p.field;
    if (state.items.IsSelected(index)) {
      fore = state.focused ? p.focusText : p.selectedText;
      back = state.focused ? p.focusBack : p.selected;
      FillRow(hps, 0, textWidth, y, back);
    }
    const std::string& text = state.items.Text(index);
    const size_t from = UnitOffset(text, state.shift);
    DrawRowText(hps, std::string_view(text).substr(from), 0, textWidth, y, fore, back, DT_LEFT);
  }
  if (layout.overflow) DrawScrollColumn(hps, state, layout, p);
  WinEndPaint(hps);
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || !IsEnabled(hwnd) || (key.flags & KC_ALT) != 0) return false;
  ListState& state = StateOf(hwnd);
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
  const size_t page = static_cast<size_t>(std::max<LONG>(1, layout.rows - 1));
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

void ScrollTo(HWND hwnd, ListState& state, LONG top) {
  state.top = static_cast<size_t>(std::max<LONG>(0, top));
  Refresh(hwnd, state);
}

// A click on the scroll column: the arrows move one line, the track jumps there.
void ClickScrollColumn(HWND hwnd, ListState& state, const Layout& layout, LONG rowFromTop) {
  const LONG top = static_cast<LONG>(state.top);
  if (layout.rows >= 3 && rowFromTop == 0) return ScrollTo(hwnd, state, top - 1);
  if (layout.rows >= 3 && rowFromTop == layout.rows - 1) return ScrollTo(hwnd, state, top + 1);
  const LONG span = std::max<LONG>(1, layout.rows - 1);
  ScrollTo(hwnd, state, static_cast<LONG>(MaxTop(state, layout)) * rowFromTop / span);
}

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const Layout layout = LayoutOf(hwnd, state);
  if (msg == WM_MOUSEWHEEL) {
    const auto notches = static_cast<SHORT>(SHORT1FROMMP(mp2));
    ScrollTo(hwnd, state, static_cast<LONG>(state.top) - notches * kWheelLines);
    return MRFROMSHORT(TRUE);
  }
  if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
  WinSetFocus(HWND_DESKTOP, hwnd);
  const Point p = DecodePoint(mp1);
  const LONG rowFromTop = layout.rows - 1 - p.y;
  if (rowFromTop < 0 || rowFromTop >= layout.rows) return MRFROMSHORT(TRUE);
  if (layout.overflow && p.x == layout.width - 1) {
    if (msg == WM_BUTTON1DOWN) ClickScrollColumn(hwnd, state, layout, rowFromTop);
    return MRFROMSHORT(TRUE);
  }
  const size_t index = state.top + static_cast<size_t>(rowFromTop);
  if (index >= state.items.Count()) return MRFROMSHORT(TRUE);
  if (msg == WM_BUTTON1DOWN) {
    Choose(hwnd, state, index, true);
  } else {
    if (!state.multiple) Choose(hwnd, state, index, false);
    Notify(hwnd, LN_ENTER);
  }
  return MRFROMSHORT(TRUE);
}

MRESULT Insert(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const LONG requested = IndexArg(mp1);
  const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
  const bool wasEmpty = state.items.Count() == 0;
  const size_t at = requested < 0 ? state.items.Count() : static_cast<size_t>(requested);
  const size_t index = state.items.Insert(at, text != nullptr ? text : "");
  if (!wasEmpty && index <= state.cursor) ++state.cursor;
  if (index < state.top) ++state.top;
  Refresh(hwnd, state);
  return IndexResult(static_cast<LONG>(index));
}

MRESULT Erase(HWND hwnd, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const LONG index = IndexArg(mp1);
  if (index >= 0 && state.items.Erase(static_cast<size_t>(index))) {
    const auto at = static_cast<size_t>(index);
    if (at < state.cursor) --state.cursor;
    if (at < state.top) --state.top;
    Refresh(hwnd, state);
  }
  return MRFROMLONG(state.items.Count());
}

MRESULT SelectItem(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const LONG index = IndexArg(mp1);
  const bool on = SHORT1FROMMP(mp2) != 0;
  if (index == kNone && !on) {
    state.items.ClearSelection();
  } else if (index < 0 || static_cast<size_t>(index) >= state.items.Count()) {
    return MRFROMSHORT(FALSE);
  } else if (on) {
    if (!state.multiple) state.items.ClearSelection();
    state.items.Select(static_cast<size_t>(index), true);
    state.cursor = static_cast<size_t>(index);
    ShowCursorEntry(hwnd, state);
  } else {
    state.items.Select(static_cast<size_t>(index), false);
  }
  Refresh(hwnd, state);
  Notify(hwnd, LN_SELECT);
  return MRFROMSHORT(TRUE);
}

MRESULT QuerySelection(HWND hwnd, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const LONG after = IndexArg(mp1);
  if (after == kError) return IndexResult(kNone);
  const auto found = state.items.NextSelected(after == kNone ? 0 : static_cast<size_t>(after) + 1);
  return IndexResult(found ? static_cast<LONG>(*found) : kNone);
}

MRESULT QueryItemText(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const size_t index = SHORT1FROMMP(mp1);
  auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  const auto size = static_cast<SHORT>(SHORT2FROMMP(mp1));
  if (buffer == nullptr || size <= 0) return MRFROMSHORT(0);
  if (index >= state.items.Count()) {
    buffer[0] = '\0';
    return MRFROMSHORT(0);
  }
  return AnswerTextQuery(state.items.Text(index), MPFROMSHORT(size), mp2);
}

bool ValidIndex(const ListState& state, LONG index) {
  return index >= 0 && static_cast<size_t>(index) < state.items.Count();
}

MRESULT ListMessage(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  switch (msg) {
    case LM_QUERYITEMCOUNT:
      return MRFROMLONG(state.items.Count());
    case LM_INSERTITEM:
      return Insert(hwnd, mp1, mp2);
    case LM_DELETEITEM:
      return Erase(hwnd, mp1);
    case LM_DELETEALL:
      state.items.Clear();
      state.top = state.cursor = state.shift = 0;
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    case LM_SELECTITEM:
      return SelectItem(hwnd, mp1, mp2);
    case LM_QUERYSELECTION:
      return QuerySelection(hwnd, mp1);
    case LM_SETTOPINDEX:
      if (!ValidIndex(state, IndexArg(mp1))) return MRFROMSHORT(FALSE);
      ScrollTo(hwnd, state, IndexArg(mp1));
      return MRFROMSHORT(TRUE);
    case LM_QUERYTOPINDEX:
      return IndexResult(state.items.Count() == 0 ? kNone : static_cast<LONG>(state.top));
    case LM_SETITEMTEXT: {
      const LONG index = IndexArg(mp1);
      if (!ValidIndex(state, index)) return MRFROMSHORT(FALSE);
      const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
      state.items.SetText(static_cast<size_t>(index), text != nullptr ? text : "");
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH: {
      const LONG index = IndexArg(mp1);
      if (!ValidIndex(state, index)) return IndexResult(kError);
      return MRFROMLONG(state.items.Text(static_cast<size_t>(index)).size());
    }
    case LM_QUERYITEMTEXT:
      return QueryItemText(hwnd, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

MRESULT ListBoxWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
      if (StateOf(hwnd).focused) WinDestroyCursor(hwnd);
      lists.erase(hwnd);
      return MRFROMSHORT(0);
    case WM_PAINT:
      Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_MOUSEWHEEL:
      return OnMouse(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS: {
      ListState& state = StateOf(hwnd);
      state.focused = SHORT1FROMMP(mp2) != 0;
      if (!state.focused) WinDestroyCursor(hwnd);
      Refresh(hwnd, state);
      return MRFROMSHORT(0);
    }
    case WM_ENABLE:
    case WM_SIZE:
      Refresh(hwnd, StateOf(hwnd));
      return MRFROMSHORT(0);
    case LM_QUERYITEMCOUNT:
    case LM_INSERTITEM:
    case LM_DELETEITEM:
    case LM_DELETEALL:
    case LM_SELECTITEM:
    case LM_QUERYSELECTION:
    case LM_SETTOPINDEX:
    case LM_QUERYTOPINDEX:
    case LM_SETITEMTEXT:
    case LM_QUERYITEMTEXTLENGTH:
    case LM_QUERYITEMTEXT:
      return ListMessage(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
