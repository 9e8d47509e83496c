// List boxes: single or multiple selection, vertical and sideways scrolling; the entries and
// the messages that change them.
#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "platform/kernel/faults.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/listbox.h"

namespace pm::controls::listbox {
namespace {

constexpr LONG kNone = -1;
constexpr LONG kError = -3;

// An index parameter: LIT_END / LIT_FIRST / LIT_NONE come as -1 in 16 or 32 bits.
LONG IndexArg(MPARAM mp) {
  const ULONG value = LONGFROMMP(mp);
  if (value == 0xFFFFu || value == 0xFFFFFFFFu) return kNone;
  if ((value & 0x80000000u) != 0) return kError;
  return static_cast<LONG>(value);
}

// An index that can only name an entry, never one of the LIT_ values: 0xFFFF is entry 65,535,
// as MPFROMLONG(65535) gives it.
LONG EntryIndexArg(MPARAM mp) {
  const ULONG value = LONGFROMMP(mp);
  if ((value & 0x80000000u) != 0) return kError;
  return static_cast<LONG>(value);
}

MRESULT IndexResult(LONG index) { return MRFROMLONG(static_cast<ULONG>(index)); }

size_t MaxShift(const ListState& state, const look::ListGeometry& g) {
  const size_t width = static_cast<size_t>(std::max<LONG>(1, g.columns));
  return state.items.MaxWidth() > width ? state.items.MaxWidth() - width : 0;
}

// The row of the cursor entry, -1 when it is out of view; an empty list's cursor stands on
// its first row.
LONG CursorRow(const ListState& state, const look::ListGeometry& g) {
  if (state.items.Count() == 0) return 0;
  const bool visible =
      state.cursor >= state.top && state.cursor < state.top + static_cast<size_t>(g.rows);
  return visible ? static_cast<LONG>(state.cursor - state.top) : -1;
}

// The caret marks the cursor's row where the look has it do so.
void PlaceCursor(HWND hwnd, const ListState& state, const look::ListGeometry& g) {
  if (!state.focused) return;
  const std::optional<POINTL> caret = look::Current().listCaret(g, CursorRow(state, g));
  if (caret)
    WinCreateCursor(hwnd, static_cast<SHORT>(caret->x), static_cast<SHORT>(caret->y));
  else
    WinDestroyCursor(hwnd);
}

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const ListState& state = StateOf(hwnd);
  const look::ListGeometry g = GeometryOf(hwnd, state);
  const bool enabled = IsEnabled(hwnd);
  look::ListLook shown{.rows = {},
                       .cursorRow = CursorRow(state, g),
                       .focused = state.focused,
                       .enabled = enabled,
                       .scroll = {RangeOf(state, g), state.held, enabled}};
  for (size_t i = state.top; i < state.items.Count() && i < state.top + static_cast<size_t>(g.rows);
       ++i) {
    const std::string_view text = state.items.Text(i);
    shown.rows.push_back({text.substr(UnitOffset(text, state.shift)), state.items.IsSelected(i)});
  }
  look::Current().paintListBox(hwnd, g, shown, QueryPalette(hps));
  WinEndPaint(hps);
}

void ShowCursorEntry(HWND hwnd, ListState& state) {
  const size_t rows = static_cast<size_t>(GeometryOf(hwnd, state).rows);
  if (state.cursor < state.top) state.top = state.cursor;
  if (state.cursor >= state.top + rows) state.top = state.cursor - rows + 1;
}

void SelectOnly(ListState& state, size_t index) {
  state.items.ClearSelection();
  state.items.Select(index, true);
}

}  // namespace

ListState& StateOf(HWND hwnd) {
  if (auto* found = dynamic_cast<ListState*>(GetWindowExtra(hwnd))) return *found;
  const ULONG style = Style(hwnd);
  auto state = std::make_unique<ListState>();
  state->multiple = (style & LS_MULTIPLESEL) != 0;
  state->sideways = (style & LS_HORZSCROLL) != 0;
  ListState& made = *state;
  SetWindowExtra(hwnd, std::move(state));
  return made;
}

look::ListGeometry GeometryOf(HWND hwnd, const ListState& state) {
  const RECTL rcl = ClientRect(hwnd);
  return look::Current().listGeometry(rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom,
                                      state.items.Count());
}

size_t MaxTop(const ListState& state, const look::ListGeometry& g) {
  const size_t rows = static_cast<size_t>(g.rows);
  return state.items.Count() > rows ? state.items.Count() - rows : 0;
}

look::ScrollRange RangeOf(const ListState& state, const look::ListGeometry& g) {
  return {state.items.Count(), static_cast<size_t>(g.rows), state.top};
}

void Refresh(HWND hwnd, ListState& state) {
  const look::ListGeometry g = GeometryOf(hwnd, state);
  const size_t count = state.items.Count();
  state.cursor = count == 0 ? 0 : std::min(state.cursor, count - 1);
  state.top = std::min(state.top, MaxTop(state, g));
  state.shift = std::min(state.shift, MaxShift(state, g));
  PlaceCursor(hwnd, state, g);
  Changed(hwnd);
}

void ScrollTo(HWND hwnd, ListState& state, LONG top) {
  state.top = static_cast<size_t>(std::max<LONG>(0, top));
  Refresh(hwnd, state);
}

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

void ClickEntry(HWND hwnd, ListState& state, size_t index, bool twice) {
  if (!twice) return Choose(hwnd, state, index, true);
  if (!state.multiple) Choose(hwnd, state, index, false);
  Notify(hwnd, LN_ENTER);
}

namespace {

MRESULT Insert(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ListState& state = StateOf(hwnd);
  const LONG requested = IndexArg(mp1);
  const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
  const bool wasEmpty = state.items.Count() == 0;
  const size_t at = requested < 0 ? state.items.Count() : static_cast<size_t>(requested);
  size_t index;
  try {
    if (kernel::FaultAt(kernel::FaultSite::kListGrow)) throw std::bad_alloc();
    index = state.items.Insert(at, text != nullptr ? text : "");
  } catch (const std::bad_alloc&) {
    return IndexResult(LIT_MEMERROR);
  }
  if (!wasEmpty && index <= state.cursor) ++state.cursor;
  if (index < state.top) ++state.top;
  Refresh(hwnd, state);
  return IndexResult(static_cast<LONG>(index));
}

MRESULT Erase(HWND hwnd, MPARAM mp1) {
  ListState& state = StateOf(hwnd);
  const LONG index = EntryIndexArg(mp1);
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
  const bool on = SHORT1FROMMP(mp2) != 0;
  // Only a deselection can mean LIT_NONE (every entry).
  const LONG index = on ? EntryIndexArg(mp1) : IndexArg(mp1);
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
  // Past 65,535 the index cannot share 32 bits with the size: then it comes whole, the size
  // above it (MPFROMITEMTEXT).
  const auto raw = reinterpret_cast<uintptr_t>(mp1);
  const bool whole = (raw >> 32) != 0;
  const size_t index = whole ? static_cast<ULONG>(raw) : SHORT1FROMMP(mp1);
  auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  const auto size = static_cast<SHORT>(whole ? static_cast<USHORT>(raw >> 32) : SHORT2FROMMP(mp1));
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
      if (!ValidIndex(state, EntryIndexArg(mp1))) return MRFROMSHORT(FALSE);
      ScrollTo(hwnd, state, EntryIndexArg(mp1));
      return MRFROMSHORT(TRUE);
    case LM_QUERYTOPINDEX:
      return IndexResult(state.items.Count() == 0 ? kNone : static_cast<LONG>(state.top));
    case LM_SETITEMTEXT: {
      const LONG index = EntryIndexArg(mp1);
      if (!ValidIndex(state, index)) return MRFROMSHORT(FALSE);
      const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
      state.items.SetText(static_cast<size_t>(index), text != nullptr ? text : "");
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case LM_QUERYITEMTEXTLENGTH: {
      const LONG index = EntryIndexArg(mp1);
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
}  // namespace pm::controls::listbox

namespace pm::controls {

MRESULT ListBoxWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      listbox::StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
      if (listbox::StateOf(hwnd).focused) WinDestroyCursor(hwnd);
      return MRFROMSHORT(0);
    case WM_PAINT:
      listbox::Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(listbox::OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
      return listbox::OnMouse(hwnd, msg, mp1, mp2);
    case WM_SETFOCUS: {
      listbox::ListState& state = listbox::StateOf(hwnd);
      state.focused = SHORT1FROMMP(mp2) != 0;
      if (!state.focused) WinDestroyCursor(hwnd);
      listbox::Refresh(hwnd, state);
      return MRFROMSHORT(0);
    }
    case WM_ENABLE:
    case WM_SIZE:
      listbox::Refresh(hwnd, listbox::StateOf(hwnd));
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
      return listbox::ListMessage(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
