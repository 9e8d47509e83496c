// Keys, mouse and pasting of entry fields.
#include <algorithm>
#include <string>

#include "platform/display/text.h"
#include "platform/pm/controls/entryfield.h"
#include "platform/pm/controls/entryfield_input.h"

namespace pm::controls::entryfield {
namespace {

// Returns true when the key is used up. Movement keys leave the switch for the Refresh below; the
// erasing keys return early because TextChanged refreshes by itself, and does so only if something
// was erased.
bool OnVirtualKey(HWND hwnd, FieldState& state, const Key& key) {
  EditText& edit = state.edit;
  const bool shift = key.Shift();
  switch (key.vk) {
    case VK_LEFT: edit.Left(shift); break;
    case VK_RIGHT: edit.Right(shift); break;
    case VK_HOME: edit.Home(shift); break;
    case VK_END: edit.End(shift); break;
    case VK_INSERT:
      // Shift+Ins means paste and is taken by OnClipboardKey before this runs.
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
      // With nothing selected the key still counts as handled, and the clipboard keeps what it
      // holds.
      if (!edit.HasSelection()) return true;
      // The copy must come before Cut, which erases the text that Selected() reads.
      CopyToClipboard(edit.Selected());
      if (action == ClipboardKey::kCut && edit.Cut()) TextChanged(hwnd, state);
      return true;
    case ClipboardKey::kPaste:
      // Only asks for the text; the field changes in OnPaste, which the window procedure calls on
      // WM_PASTETEXT.
      RequestPaste();
      return true;
    case ClipboardKey::kNone:
      break;
  }
  return false;
}

// The mouse position counts from the first unit shown, so the scroll offset is added back to get
// an offset in the whole text.
size_t OffsetAt(HWND hwnd, const FieldState& state, Point p) {
  const std::string_view shown = std::string_view(state.edit.Text()).substr(state.scroll);
  return state.scroll + look::Current().textOffsetAt(shown, static_cast<int>(p.x - ViewOf(hwnd, state).x0));
}

}  // namespace

void OnPaste(HWND hwnd, const char* text) {
  FieldState& state = StateOf(hwnd);
  if (!IsEnabled(hwnd) || text == nullptr || *text == '\0') return;
  // Paste fails when no room is left or when cleaning leaves nothing; the text and selection then
  // stay as they were.
  if (state.edit.Paste(text))
    TextChanged(hwnd, state);
  else
    WinAlarm(HWND_DESKTOP, WA_WARNING);
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || !IsEnabled(hwnd)) return false;
  FieldState& state = StateOf(hwnd);
  // Must precede the Ctrl and Alt test below, which would turn away Ctrl+C, Ctrl+X and Ctrl+V.
  if (OnClipboardKey(hwnd, state, ClipboardKeyOf(key))) return true;
  if ((key.flags & KC_CTRL) != 0 || (key.flags & KC_ALT) != 0) return false;
  // Space is let through as a character. A virtual key that OnVirtualKey declines goes on to the
  // character test.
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

void OnMiddleButton(HWND hwnd, Point p) {
  if (!IsEnabled(hwnd)) return;
  WinSetFocus(HWND_DESKTOP, hwnd);
  FieldState& state = StateOf(hwnd);
  // Drops any selection, including the one made on gaining the focus, so that the paste inserts at
  // the pointer instead of replacing text.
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
      // Comes after the focus change, whose select-all would otherwise override the click. Shift
      // keeps the anchor and extends from it.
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
      // Button up. Without a drag the capture is not this field's to release.
      if (!state.dragging) return MRFROMSHORT(TRUE);
      state.dragging = false;
      WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      return MRFROMSHORT(TRUE);
  }
  Refresh(hwnd, state);
  return MRFROMSHORT(TRUE);
}

}  // namespace pm::controls::entryfield
