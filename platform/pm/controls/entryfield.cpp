// Single-line entry fields.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/display/text.h"
#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/edittext.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls {
namespace {

struct FieldState : WindowExtra {
  EditText edit;
  bool margin = false;
  size_t scroll = 0;  // offset of the first text unit shown
  bool focused = false;
  bool changed = false;
  bool dragging = false;
};

FieldState& StateOf(HWND hwnd) {
  if (auto* found = dynamic_cast<FieldState*>(GetWindowExtra(hwnd))) return *found;
  auto state = std::make_unique<FieldState>();
  state->margin = (Style(hwnd) & ES_MARGIN) != 0;
  FieldState& made = *state;
  SetWindowExtra(hwnd, std::move(state));
  return made;
}

// Where the text line stands in the window's units.
using View = look::FieldLine;

View ViewOf(HWND hwnd, const FieldState& state) {
  const RECTL rcl = ClientRect(hwnd);
  return look::Current().fieldLine(rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom,
                                     state.margin);
}

// Text between two offsets in the window's units, as the look sets it.
LONG Span(std::string_view text, size_t from, size_t to) {
  return look::Current().textWidth(text.substr(from, to - from), false);
}

// Scrolls so that the cursor stays in view and no room is wasted at the end.
void KeepCursorVisible(HWND hwnd, FieldState& state) {
  const View view = ViewOf(hwnd, state);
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
  const View view = ViewOf(hwnd, state);
  const LONG x = view.x0 + Span(state.edit.Text(), state.scroll, state.edit.Cursor());
  WinCreateCursor(hwnd, static_cast<SHORT>(x), static_cast<SHORT>(view.y));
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

// The text shown, cut before, inside and after the selection; the selection shows only while
// focused.
std::array<size_t, 4> ShownPieces(const FieldState& state, const View& view) {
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

bool OnVirtualKey(HWND hwnd, FieldState& state, const Key& key) {
  EditText& edit = state.edit;
  const bool shift = key.Shift();
  switch (key.vk) {
    case VK_LEFT: edit.Left(shift); break;
    case VK_RIGHT: edit.Right(shift); break;
    case VK_HOME: edit.Home(shift); break;
    case VK_END: edit.End(shift); break;
    case VK_INSERT:
      if (shift) return false;
      edit.ToggleOverwrite();
      break;
    case VK_BACKSPACE:
      if (edit.Backspace()) TextChanged(hwnd, state);
      return true;
    case VK_DELETE:
      if (edit.Delete()) TextChanged(hwnd, state);
      return true;
    default:
      return false;
  }
  Refresh(hwnd, state);
  return true;
}

bool OnClipboardKey(HWND hwnd, FieldState& state, ClipboardKey action) {
  EditText& edit = state.edit;
  switch (action) {
    case ClipboardKey::kCopy:
    case ClipboardKey::kCut:
      if (!edit.HasSelection()) return true;
      CopyToClipboard(edit.Selected());
      if (action == ClipboardKey::kCut && edit.Cut()) TextChanged(hwnd, state);
      return true;
    case ClipboardKey::kPaste:
      RequestPaste();
      return true;
    case ClipboardKey::kNone:
      break;
  }
  return false;
}

void OnPaste(HWND hwnd, const char* text) {
  FieldState& state = StateOf(hwnd);
  if (!IsEnabled(hwnd) || text == nullptr || *text == '\0') return;
  if (state.edit.Paste(text))
    TextChanged(hwnd, state);
  else
    WinAlarm(HWND_DESKTOP, WA_WARNING);
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || !IsEnabled(hwnd)) return false;
  FieldState& state = StateOf(hwnd);
  if (OnClipboardKey(hwnd, state, ClipboardKeyOf(key))) return true;
  if ((key.flags & KC_CTRL) != 0 || (key.flags & KC_ALT) != 0) return false;
  if ((key.flags & KC_VIRTUALKEY) != 0 && key.vk != VK_SPACE) {
    if (OnVirtualKey(hwnd, state, key)) return true;
  }
  USHORT ch = key.ch;
  if ((key.flags & KC_CHAR) == 0) {
    if (!key.Virtual(VK_SPACE)) return false;
    ch = ' ';
  }
  if (ch < 0x20 || ch == 0x7F) return false;
  std::string typed;
  display::AppendUtf8(typed, ch);
  if (state.edit.Type(typed))
    TextChanged(hwnd, state);
  else
    WinAlarm(HWND_DESKTOP, WA_WARNING);
  return true;
}

size_t OffsetAt(HWND hwnd, const FieldState& state, Point p) {
  const std::string_view shown = std::string_view(state.edit.Text()).substr(state.scroll);
  return state.scroll + look::Current().textOffsetAt(shown, static_cast<int>(p.x - ViewOf(hwnd, state).x0));
}

// The middle button pastes the primary selection where it is pressed.
void OnMiddleButton(HWND hwnd, Point p) {
  if (!IsEnabled(hwnd)) return;
  WinSetFocus(HWND_DESKTOP, hwnd);
  FieldState& state = StateOf(hwnd);
  state.edit.MoveTo(OffsetAt(hwnd, state, p), false);
  Refresh(hwnd, state);
  RequestPaste(true);
}

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  FieldState& state = StateOf(hwnd);
  const Point p = DecodePoint(mp1);
  const bool shift = (SHORT2FROMMP(mp2) & KC_SHIFT) != 0;
  switch (msg) {
    case WM_BUTTON1DOWN:
      if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
      WinSetFocus(HWND_DESKTOP, hwnd);
      state.edit.MoveTo(OffsetAt(hwnd, state, p), shift);
      state.dragging = true;
      WinSetCapture(HWND_DESKTOP, hwnd);
      break;
    case WM_BUTTON1DBLCLK:
      if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
      state.edit.Select(0, state.edit.Text().size());
      break;
    case WM_MOUSEMOVE:
      if (!state.dragging) return MRFROMSHORT(FALSE);
      state.edit.MoveTo(OffsetAt(hwnd, state, p), true);
      break;
    default:
      if (!state.dragging) return MRFROMSHORT(TRUE);
      state.dragging = false;
      WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      return MRFROMSHORT(TRUE);
  }
  Refresh(hwnd, state);
  return MRFROMSHORT(TRUE);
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

MRESULT EntryFieldWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      StateOf(hwnd).edit.SetText(RecordText(hwnd));
      return MRFROMSHORT(FALSE);
    case WM_DESTROY: {
      const FieldState& state = StateOf(hwnd);
      if (state.dragging) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      if (state.focused) WinDestroyCursor(hwnd);
      return MRFROMSHORT(0);
    }
    case WM_PAINT:
      Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return OnMouse(hwnd, msg, mp1, mp2);
    case WM_BUTTON3DOWN:
      OnMiddleButton(hwnd, DecodePoint(mp1));
      return MRFROMSHORT(TRUE);
    case WM_PASTETEXT:
      OnPaste(hwnd, static_cast<const char*>(PVOIDFROMMP(mp1)));
      return MRFROMSHORT(0);
    case WM_SETFOCUS:
      OnFocus(hwnd, SHORT1FROMMP(mp2) != 0);
      return MRFROMSHORT(0);
    case WM_ENABLE:
    case WM_SIZE:
      Refresh(hwnd, StateOf(hwnd));
      return MRFROMSHORT(0);
    case WM_SETWINDOWTEXT:
      return SetText(hwnd, mp1);
    case WM_QUERYWINDOWTEXT:
      return AnswerTextQuery(StateOf(hwnd).edit.Text(), mp1, mp2);
    case WM_QUERYWINDOWTEXTLENGTH:
      return MRFROMSHORT(StateOf(hwnd).edit.Text().size());
    case EM_SETSEL: {
      FieldState& state = StateOf(hwnd);
      state.edit.Select(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      Refresh(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case EM_QUERYSEL: {
      const EditText& edit = StateOf(hwnd).edit;
      return MRFROM2SHORT(edit.SelFirst(), edit.SelLast());
    }
    case EM_SETTEXTLIMIT: {
      FieldState& state = StateOf(hwnd);
      const size_t before = state.edit.Text().size();
      state.edit.SetLimit(SHORT1FROMMP(mp1));
      if (state.edit.Text().size() != before) TextChanged(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    case EM_QUERYCHANGED: {
      FieldState& state = StateOf(hwnd);
      const bool changed = state.changed;
      state.changed = false;
      return MRFROMSHORT(changed);
    }
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
