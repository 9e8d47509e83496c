// The entry field window's procedure: what each message does to the field.
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/entryfield.h"
#include "platform/pm/controls/entryfield_input.h"

namespace pm::controls::entryfield {
namespace {

// As a dialog would do on Tab: a field that gains the focus has all its text selected; a
// click places the cursor afterwards.
void OnFocus(HWND hwnd, bool gained) {
  // The focused flag is set before Refresh because PlaceCursor does nothing without it. On losing
  // the focus the selection stays in the edit state, but painting no longer shows it.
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
  // The window record gets the text after the limit has cut it, so both hold the same string.
  WinDefWindowProc(hwnd, WM_SETWINDOWTEXT, MPFROMP(state.edit.Text().c_str()), MPVOID);
  state.scroll = 0;
  // Text set by the program also sets the changed flag and sends EN_CHANGE, just as typing does.
  TextChanged(hwnd, state);
  return MRFROMSHORT(TRUE);
}

}  // namespace
}  // namespace pm::controls::entryfield

namespace pm::controls {

MRESULT EntryFieldWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // Fills the edit state directly, so creation neither marks the field changed nor notifies
      // the owner. The default limit of 80 bytes already applies here.
      entryfield::StateOf(hwnd).edit.SetText(RecordText(hwnd));
      return MRFROMSHORT(FALSE);
    case WM_DESTROY: {
      const entryfield::FieldState& state = entryfield::StateOf(hwnd);
      // Capture and cursor are given back only if this field holds them, so that another window's
      // are left alone.
      if (state.dragging) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      if (state.focused) WinDestroyCursor(hwnd);
      return MRFROMSHORT(0);
    }
    case WM_PAINT:
      entryfield::Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      // FALSE tells the sender that the field had no use for the key.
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
      // A new size changes the room for text, so the scroll offset has to be worked out again.
      entryfield::Refresh(hwnd, entryfield::StateOf(hwnd));
      return MRFROMSHORT(0);
    case WM_SETWINDOWTEXT:
      return entryfield::SetText(hwnd, mp1);
    case WM_QUERYWINDOWTEXT:
      // Answers from the edit state, because typing does not update the window record.
      return AnswerTextQuery(entryfield::StateOf(hwnd).edit.Text(), mp1, mp2);
    case WM_QUERYWINDOWTEXTLENGTH:
      return MRFROMSHORT(entryfield::StateOf(hwnd).edit.Text().size());
    case EM_SETSEL: {
      entryfield::FieldState& state = entryfield::StateOf(hwnd);
      // Both ends are byte offsets; Select clamps them and moves them back to unit boundaries.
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
      // SetLimit can only shorten the text, so comparing sizes is enough to detect a change. A
      // limit that cuts nothing sends no EN_CHANGE.
      if (state.edit.Text().size() != before) entryfield::TextChanged(hwnd, state);
      return MRFROMSHORT(TRUE);
    }
    // Reading the flag clears it: a second query answers FALSE unless the text changed in between.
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
