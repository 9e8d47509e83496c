// Push buttons, check boxes and radio buttons: their state, their messages and their look
// values.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm/controls/button.h"
#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls::button {
namespace {

constexpr ULONG kKindMask = 0x000F;

// The state of a button window; null for any other window.
ButtonState* FindState(HWND hwnd) { return dynamic_cast<ButtonState*>(GetWindowExtra(hwnd)); }

bool IsRadio(ULONG kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The radio buttons of hwnd's group: its siblings from the item with WS_GROUP up to the item
// before the next one, in creation order.
std::vector<HWND> RadioGroup(HWND hwnd) {
  std::vector<HWND> group;
  bool mine = false;
  const HWND parent = WinQueryWindow(hwnd, QW_PARENT, FALSE);
  for (HWND sibling = WinQueryWindow(parent, QW_TOP, FALSE); sibling != NULLHANDLE;
       sibling = WinQueryWindow(sibling, QW_NEXT, FALSE)) {
    if ((Style(sibling) & WS_GROUP) != 0) {
      if (mine) break;
      group.clear();
    }
    if (sibling == hwnd) mine = true;
    const ButtonState* found = FindState(sibling);
    if (found && IsRadio(found->kind)) group.push_back(sibling);
  }
  if (!mine) return {hwnd};
  return group;
}

USHORT SetCheck(HWND hwnd, ButtonState& state, USHORT check) {
  const USHORT previous = state.check;
  state.check = check;
  if (check != 0 && state.kind == BS_AUTORADIOBUTTON) {
    for (HWND other : RadioGroup(hwnd)) {
      if (other == hwnd) continue;
      ButtonState& o = *FindState(other);
      if (o.check != 0) {
        o.check = 0;
        Changed(other);
      }
    }
  }
  if (previous != check) Changed(hwnd);
  return previous;
}

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const Palette palette = QueryPalette(hps);
  const ButtonState& state = StateOf(hwnd);
  const std::string text = RecordText(hwnd);
  const look::ButtonLook shown{.isDefault = state.isDefault,
                               .pressed = state.hilite,
                               .focused = state.focused,
                               .enabled = IsEnabled(hwnd),
                               .check = state.check};
  const look::Look& look = look::Current();
  if (state.kind == BS_PUSHBUTTON)
    look.paintPushButton(hwnd, shown, text, palette);
  else if (IsRadio(state.kind))
    look.paintRadioButton(hwnd, shown, text, palette);
  else
    look.paintCheckBox(hwnd, shown, text, palette);
  WinEndPaint(hps);
}

// The caret marks the focus where the look has it do so.
void OnFocus(HWND hwnd, bool gained) {
  ButtonState& state = StateOf(hwnd);
  state.focused = gained;
  const RECTL rcl = ClientRect(hwnd);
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

// The index of the checked radio button in hwnd's group, -1 when none is.
SHORT CheckIndex(HWND hwnd) {
  const std::vector<HWND> group = RadioGroup(hwnd);
  for (size_t i = 0; i < group.size(); ++i) {
    if (StateOf(group[i]).check != 0) return static_cast<SHORT>(i);
  }
  return -1;
}

}  // namespace

ButtonState& StateOf(HWND hwnd) {
  if (ButtonState* found = FindState(hwnd)) return *found;
  const ULONG style = Style(hwnd);
  auto state = std::make_unique<ButtonState>();
  state->kind = style & kKindMask;
  state->help = (style & BS_HELP) != 0;
  state->isDefault = (style & BS_DEFAULT) != 0;
  ButtonState& made = *state;
  SetWindowExtra(hwnd, std::move(state));
  return made;
}

void Click(HWND hwnd, bool byMouse) {
  if (!IsEnabled(hwnd)) return;
  ButtonState& state = StateOf(hwnd);
  switch (state.kind) {
    case BS_PUSHBUTTON:
      WinPostMsg(WinQueryWindow(hwnd, QW_OWNER, FALSE), state.help ? WM_HELP : WM_COMMAND,
                 MPFROMSHORT(Id(hwnd)), MPFROM2SHORT(CMDSRC_PUSHBUTTON, byMouse ? 1 : 0));
      return;
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, state, state.check == 0 ? 1 : 0);
      break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, state, 1);
      break;
    default:
      break;
  }
  Notify(hwnd, BN_CLICKED);
}

}  // namespace pm::controls::button

namespace pm::controls {

MRESULT ButtonWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      button::StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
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
      const MRESULT result = WinDefWindowProc(hwnd, msg, mp1, mp2);
      Changed(hwnd);
      return result;
    }
    case BM_CLICK:
      button::Click(hwnd, false);
      return MRFROMSHORT(TRUE);
    case BM_SETCHECK:
      return MRFROMSHORT(button::SetCheck(hwnd, button::StateOf(hwnd), SHORT1FROMMP(mp1) > 2 ? 1 : SHORT1FROMMP(mp1)));
    case BM_QUERYCHECK:
      return MRFROMSHORT(button::StateOf(hwnd).check);
    case BM_QUERYCHECKINDEX:
      return MRFROMSHORT(button::CheckIndex(hwnd));
    case BM_SETHILITE: {
      button::ButtonState& state = button::StateOf(hwnd);
      const bool previous = state.hilite;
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
