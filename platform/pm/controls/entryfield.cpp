// Single-line entry fields: their state, what changes it, and their look values.
#include <algorithm>
#include <array>
#include <memory>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/entryfield.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls::entryfield {
namespace {

// Text between two offsets in the window's units, as the look sets it.
LONG Span(std::string_view text, size_t from, size_t to) {
  return look::Current().textWidth(text.substr(from, to - from), false);
}

// Scrolls so that the cursor stays in view and no room is wasted at the end.
void KeepCursorVisible(HWND hwnd, FieldState& state) {
  const look::FieldLine view = ViewOf(hwnd, state);
  const LONG room = std::max(view.caret, view.Room());
  const std::string_view text = state.edit.Text();
  const size_t cursor = state.edit.Cursor();
  size_t& scroll = state.scroll;
  scroll = std::min({scroll, cursor, text.size()});
  while (scroll < cursor && Span(text, scroll, cursor) + view.caret > room) scroll = NextUnit(text, scroll);
  while (scroll > 0 && Span(text, PrevUnit(text, scroll), text.size()) + view.caret <= room)
    scroll = PrevUnit(text, scroll);
}

void PlaceCursor(HWND hwnd, const FieldState& state) {
  if (!state.focused) return;
  const look::FieldLine view = ViewOf(hwnd, state);
  const LONG x = view.x0 + Span(state.edit.Text(), state.scroll, state.edit.Cursor());
  WinCreateCursor(hwnd, static_cast<SHORT>(x), static_cast<SHORT>(view.y));
}

// The text shown, cut before, inside and after the selection; the selection shows only while
// focused.
std::array<size_t, 4> ShownPieces(const FieldState& state, const look::FieldLine& view) {
  const std::string_view text = state.edit.Text();
  const size_t start = state.scroll;
  const size_t end = start + look::Current().textFitting(text.substr(start), static_cast<int>(view.Room()));
  std::array<size_t, 4> cuts = {start, start, start, end};
  if (state.focused && state.edit.HasSelection()) {
    cuts[1] = std::clamp(state.edit.SelFirst(), start, end);
    cuts[2] = std::clamp(state.edit.SelLast(), start, end);
  }
  return cuts;
}

}  // namespace

// Creates the state on first use, so no message depends on an earlier one having done so. The
// reference is taken before the move, which leaves the pointer empty.
FieldState& StateOf(HWND hwnd) {
  if (auto* found = dynamic_cast<FieldState*>(GetWindowExtra(hwnd))) return *found;
  auto state = std::make_unique<FieldState>();
  state->margin = (Style(hwnd) & ES_MARGIN) != 0;
  FieldState& made = *state;
  SetWindowExtra(hwnd, std::move(state));
  return made;
}

look::FieldLine ViewOf(HWND hwnd, const FieldState& state) {
  const RECTL rcl = ClientRect(hwnd);
  return look::Current().fieldLine(rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom, state.margin);
}

// The scroll offset must be settled first, since the cursor's column is measured from it.
void Refresh(HWND hwnd, FieldState& state) {
  KeepCursorVisible(hwnd, state);
  PlaceCursor(hwnd, state);
  Changed(hwnd);
}

// The owner is told last, so that a handler of EN_CHANGE that queries the field finds the new text
// and the changed flag already set.
void TextChanged(HWND hwnd, FieldState& state) {
  state.changed = true;
  Refresh(hwnd, state);
  Notify(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const FieldState& state = StateOf(hwnd);
  const look::FieldLook shown{state.edit.Text(), ShownPieces(state, ViewOf(hwnd, state)),
                              IsEnabled(hwnd), state.margin};
  look::Current().paintEntryField(hwnd, shown, QueryPalette(hps));
  WinEndPaint(hps);
}

}  // namespace pm::controls::entryfield
