// The button window's procedure: what each message does to the button.
#include <optional>

#include "platform/pm/controls/button.h"
#include "platform/pm/controls/button_input.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/look/look.h"

namespace pm::controls::button {
namespace {

// The caret marks the focus where the look has it do so.
void OnFocus(HWND hwnd, bool gained) {
  ButtonState& state = StateOf(hwnd);
  state.focused = gained;
  const RECTL rcl = ClientRect(hwnd);
  // A look may answer no caret even when the focus is gained; the cursor is then destroyed just as
  // on losing the focus.
  const std::optional<POINTL> caret =
      gained ? look::Current().buttonCaret(state.kind == BS_PUSHBUTTON, rcl.xRight - rcl.xLeft,
                                           rcl.yTop - rcl.yBottom, RecordText(hwnd))
             : std::nullopt;
  if (caret)
    WinCreateCursor(hwnd, static_cast<SHORT>(caret->x), static_cast<SHORT>(caret->y));
  else
    WinDestroyCursor(hwnd);
  Changed(hwnd);
}

}  // namespace
}  // namespace pm::controls::button

namespace pm::controls {

// Passes input, focus and painting to the button functions and answers the BM_ messages from the
// state. Messages that change the look end in Changed, either here or in the function called.
MRESULT ButtonWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // Called for its effect: it attaches the state at creation. RadioGroup skips windows without
      // one, so a radio button not yet touched would otherwise be missing from its group.
      button::StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
      // A button destroyed while pressed gives the capture back, as no release will reach it to do
      // so.
      if (button::StateOf(hwnd).pressing) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      return MRFROMSHORT(0);
    case WM_PAINT:
      button::Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(button::OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return button::OnMouse(hwnd, msg, mp1);
    case WM_SETFOCUS:
      button::OnFocus(hwnd, SHORT1FROMMP(mp2) != 0);
      return MRFROMSHORT(0);
    case WM_ENABLE:
      Changed(hwnd);
      return MRFROMSHORT(0);
    case WM_SETWINDOWTEXT: {
      // The default procedure stores the new text first; Paint reads it from the window's record,
      // so Changed has to come after.
      const MRESULT result = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Changed(hwnd);
      return result;
    }
    case BM_CLICK:
      // Counts as a keyboard click, so a push button's message carries 0 in its mouse half.
      button::Click(hwnd, false);
      return MRFROMSHORT(TRUE);
    case BM_SETCHECK:
      // Marks above 2 are taken as 1: 2 stays 2, 5 becomes 1. The answer is the previous mark.
      return MRFROMSHORT(button::SetCheck(hwnd, button::StateOf(hwnd), SHORT1FROMMP(mp1) > 2 ? 1 : SHORT1FROMMP(mp1)));
    case BM_QUERYCHECK:
      return MRFROMSHORT(button::StateOf(hwnd).check);
    case BM_QUERYCHECKINDEX:
      return MRFROMSHORT(button::CheckIndex(hwnd));
    case BM_SETHILITE: {
      button::ButtonState& state = button::StateOf(hwnd);
      const bool previous = state.hilite;
      // The same flag the mouse sets while pressing, so a later move or release during a press
      // overwrites it.
      state.hilite = SHORT1FROMMP(mp1) != 0;
      Changed(hwnd);
      return MRFROMSHORT(previous);
    }
    case BM_QUERYHILITE:
      return MRFROMSHORT(button::StateOf(hwnd).hilite);
    case BM_SETDEFAULT:
      button::StateOf(hwnd).isDefault = SHORT1FROMMP(mp1) != 0;
      Changed(hwnd);
      return MRFROMSHORT(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
