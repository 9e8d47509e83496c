// List boxes: single or multiple selection, vertical and sideways scrolling; their state,
// what changes it, and their look values.
#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/pm/controls/listbox.h"

namespace pm::controls::listbox {
namespace {

// The furthest sideways scroll: a widest entry of 50 in 30 columns gives 20, and one that fits
// gives 0. Taking at least one column keeps a tiny or negative width from wrapping in the cast.
size_t MaxShift(const ListState& state, const look::ListGeometry& g) {
  const size_t width = static_cast<size_t>(std::max<LONG>(1, g.columns));
  return state.items.MaxWidth() > width ? state.items.MaxWidth() - width : 0;
}

// The row of the cursor entry, -1 when it is out of view; an empty list's cursor stands on
// its first row.
LONG CursorRow(const ListState& state, const look::ListGeometry& g) {
  if (state.items.Count() == 0) return 0;
  // With top 5 and 10 rows, entry 14 is on row 9 and entry 15 is out of view.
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

// Clears first, so that a single-selection list never holds two selected entries.
void SelectOnly(ListState& state, size_t index) {
  state.items.ClearSelection();
  state.items.Select(index, true);
}

}  // namespace

// The state is made on first use, and the style bits are read only then. The reference is taken
// before the move, which leaves the local pointer null.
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

namespace {

// The highest top that still fills the window: 100 entries in 10 rows give 90, and a list that
// fits gives 0.
size_t MaxTop(const ListState& state, const look::ListGeometry& g) {
  const size_t rows = static_cast<size_t>(g.rows);
  return state.items.Count() > rows ? state.items.Count() - rows : 0;
}

}  // namespace

look::ScrollRange RangeOf(const ListState& state, const look::ListGeometry& g) {
  return {state.items.Count(), static_cast<size_t>(g.rows), state.top};
}

void Refresh(HWND hwnd, ListState& state) {
  const look::ListGeometry g = GeometryOf(hwnd, state);
  const size_t count = state.items.Count();
  // An empty list is handled apart because count - 1 would wrap around.
  state.cursor = count == 0 ? 0 : std::min(state.cursor, count - 1);
  state.top = std::min(state.top, MaxTop(state, g));
  state.shift = std::min(state.shift, MaxShift(state, g));
  // Runs after the clamping, since the caret's row is worked out from cursor and top. The cursor
  // is not scrolled into view here, so the scroll bar can leave it behind.
  PlaceCursor(hwnd, state, g);
  Changed(hwnd);
}

void ScrollTo(HWND hwnd, ListState& state, LONG top) {
  // Negative values are cut before the cast, which would turn them into huge ones and send the
  // list to its end. Refresh cuts values that are too large.
  state.top = static_cast<size_t>(std::max<LONG>(0, top));
  Refresh(hwnd, state);
}

// The index must name an existing entry, as it is passed on unchecked. In a multiple-selection
// list without toggle only the cursor moves, and no LN_SELECT is sent.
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
  // In a multiple-selection list the first press has already toggled the entry; choosing it again
  // with toggle would undo that.
  if (!state.multiple) Choose(hwnd, state, index, false);
  Notify(hwnd, LN_ENTER);
}

void ShowCursorEntry(HWND hwnd, ListState& state) {
  const size_t rows = static_cast<size_t>(GeometryOf(hwnd, state).rows);
  if (state.cursor < state.top) state.top = state.cursor;
  // Puts the cursor on the last row: entry 12 in 10 rows gives top 3, showing entries 3 to 12.
  if (state.cursor >= state.top + rows) state.top = state.cursor - rows + 1;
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
    // UnitOffset stops at the text's length, so an entry shorter than the sideways shift gives an
    // empty row rather than an out-of-range substr.
    shown.rows.push_back({text.substr(UnitOffset(text, state.shift)), state.items.IsSelected(i)});
  }
  look::Current().paintListBox(hwnd, g, shown, QueryPalette(hps));
  WinEndPaint(hps);
}

}  // namespace pm::controls::listbox
