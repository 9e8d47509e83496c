// Single-line entry fields: their state, their messages and their look values.
#include <algorithm>
#include <array>
#include <memory>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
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

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const FieldState& state = StateOf(hwnd);
  const look::FieldLook shown{state.edit.Text(), ShownPieces(state, ViewOf(hwnd, state)),
                              IsEnabled(hwnd), state.margin};
  look::Current().paintEntryField(hwnd, shown, QueryPalette(hps));
  WinEndPaint(hps);
}

// As a dialog would do on Tab: a field that gains the focus has all its text selected; a
// click places the cursor afterwards.
void OnFocus(HWND hwnd, bool gained) {
  FieldState& state = StateOf(hwnd);
  state.focused = gained;
  if (gained) {
    state.edit.Select(0, state.edit.Text().size());
    Refresh(hwnd, state);
  } else {
    WinDestroyCursor(hwnd);
    Changed(hwnd);
  }
}

MRESULT SetText(HWND hwnd, MPARAM mp1) {
  FieldState& state = StateOf(hwnd);
  const auto* text = static_cast<const char*>(PVOIDFROMMP(mp1));
  state.edit.SetText(text != nullptr ? text : "");
  WinDefWindowProc(hwnd, WM_SETWINDOWTEXT, MPFROMP(state.edit.Text().c_str()), MPVOID);
  state.scroll = 0;
  TextChanged(hwnd, state);
  return MRFROMSHORT(TRUE);
}

}  // namespace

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

void Refresh(HWND hwnd, FieldState& state) {
  KeepCursorVisible(hwnd, state);
  PlaceCursor(hwnd, state);
  Changed(hwnd);
}

void TextChanged(HWND hwnd, FieldState& state) {
  state.changed = true;
  Refresh(hwnd, state);
  Notify(hwnd, EN_CHANGE);
}

}  // namespace pm::controls::entryfield

namespace pm::controls {

MRESULT EntryFieldWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      entryfield::StateOf(hwnd).edit.SetText(RecordText(hwnd));
      return MRFROMSHORT(FALSE);
    case WM_DESTROY: {
      const entryfield::FieldState& state = entryfield::StateOf(hwnd);
      if (state.dragging) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      if (state.focused) WinDestroyCursor(hwnd);
      return MRFROMSHORT(0);
    }
    case WM_PAINT:
      entryfield::Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(entryfield::OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return entryfield::OnMouse(hwnd, msg, mp1, mp2);
    case WM_BUTTON3DOWN:
      entryfield::OnMiddleButton(hwnd, DecodePoint(mp1));
      return MRFROMSHORT(TRUE);
    case WM_PASTETEXT:
      entryfield::OnPaste(hwnd, static_cast<const char*>(PVOIDFROMMP(mp1)));
      return MRFROMSHORT(0);
    case WM_SETFOCUS:
      entryfield::OnFocus(hwnd, SHORT1FROMMP(mp2) != 0);
      return MRFROMSHORT(0);
    case WM_ENABLE:
    case WM_SIZE:
      entryfield::Refresh(hwnd, entryfield::StateOf(hwnd));
      return MRFROMSHORT(0);
    case WM_SETWINDOWTEXT:
      return entryfield::SetText(hwnd, mp1);
    case WM_QUERYWINDOWTEXT:
      return AnswerTextQuery(entryfield::StateOf(hwnd).edit.Text(), mp1, mp2);
    case WM_QUERYWINDOWTEXTLENGTH:
      return MRFROMSHORT(entryfield::StateOf(hwnd).edit.Text().size());
    case EM_SETSEL: {
      entryfield::FieldState& state = entryfield::StateOf(hwnd);
      state.edit.Select(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      entryfield::Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case EM_QUERYSEL: {
      const EditText& edit = entryfield::StateOf(hwnd).edit;
      return MRFROM2SHORT(edit.SelFirst(), edit.SelLast());
    }
    case EM_SETTEXTLIMIT: {
      entryfield::FieldState& state = entryfield::StateOf(hwnd);
      const size_t before = state.edit.Text().size();
      state.edit.SetLimit(SHORT1FROMMP(mp1));
      if (state.edit.Text().size() != before) entryfield::TextChanged(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case EM_QUERYCHANGED: {
      entryfield::FieldState& state = entryfield::StateOf(hwnd);
      const bool changed = state.changed;
      state.changed = false;
      return MRFROMSHORT(changed);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
