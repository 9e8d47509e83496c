// Push buttons, check boxes and radio buttons.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls {
namespace {

constexpr ULONG kKindMask = 0x000F;

struct ButtonState : WindowExtra {
  ULONG kind = BS_PUSHBUTTON;
  bool help = false;
  bool isDefault = false;
  USHORT check = 0;
  bool hilite = false;
  bool pressing = false;  // the mouse went down here and has not come up yet
  bool focused = false;
};

// The state of a button window; null for any other window.
ButtonState* FindState(HWND hwnd) { return dynamic_cast<ButtonState*>(GetWindowExtra(hwnd)); }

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

bool Inside(HWND hwnd, Point p) {
  const RECTL rcl = ClientRect(hwnd);
  return p.x >= rcl.xLeft && p.x < rcl.xRight && p.y >= rcl.yBottom && p.y < rcl.yTop;
}

MRESULT OnMouse(HWND hwnd, USHORT msg, MPARAM mp1) {
  ButtonState& state = StateOf(hwnd);
  const bool inside = Inside(hwnd, DecodePoint(mp1));
  if (msg == WM_BUTTON1DOWN || msg == WM_BUTTON1DBLCLK) {
    if (!IsEnabled(hwnd)) return MRFROMSHORT(TRUE);
    WinSetFocus(HWND_DESKTOP, hwnd);
    WinSetCapture(HWND_DESKTOP, hwnd);
    state.pressing = true;
    state.hilite = true;
  } else if (state.pressing && msg == WM_MOUSEMOVE) {
    state.hilite = inside;
  } else if (state.pressing && msg == WM_BUTTON1UP) {
    WinSetCapture(HWND_DESKTOP, NULLHANDLE);
    state.pressing = false;
    state.hilite = false;
    Changed(hwnd);
    if (inside) Click(hwnd, true);
    return MRFROMSHORT(TRUE);
  } else {
    return MRFROMSHORT(msg != WM_MOUSEMOVE);
  }
  Changed(hwnd);
  return MRFROMSHORT(TRUE);
}

bool OnChar(HWND hwnd, const Key& key) {
  if (key.Up() || key.CtrlOrAlt() || !key.Space() || !IsEnabled(hwnd)) return false;
  Click(hwnd, false);
  return true;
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

MRESULT ButtonWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      StateOf(hwnd);
      return MRFROMSHORT(FALSE);
    case WM_DESTROY:
      if (StateOf(hwnd).pressing) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
      return MRFROMSHORT(0);
    case WM_PAINT:
      Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_CHAR:
      return MRFROMSHORT(OnChar(hwnd, DecodeKey(mp1, mp2)));
    case WM_BUTTON1DOWN:
    case WM_BUTTON1DBLCLK:
    case WM_BUTTON1UP:
    case WM_MOUSEMOVE:
      return OnMouse(hwnd, msg, mp1);
    case WM_SETFOCUS:
      OnFocus(hwnd, SHORT1FROMMP(mp2) != 0);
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
      Click(hwnd, false);
      return MRFROMSHORT(TRUE);
    case BM_SETCHECK:
      return MRFROMSHORT(SetCheck(hwnd, StateOf(hwnd), SHORT1FROMMP(mp1) > 2 ? 1 : SHORT1FROMMP(mp1)));
    case BM_QUERYCHECK:
      return MRFROMSHORT(StateOf(hwnd).check);
    case BM_QUERYCHECKINDEX:
      return MRFROMSHORT(CheckIndex(hwnd));
    case BM_SETHILITE: {
      ButtonState& state = StateOf(hwnd);
      const bool previous = state.hilite;
      state.hilite = SHORT1FROMMP(mp1) != 0;
      Changed(hwnd);
      return MRFROMSHORT(previous);
    }
    case BM_QUERYHILITE:
      return MRFROMSHORT(StateOf(hwnd).hilite);
    case BM_SETDEFAULT:
      StateOf(hwnd).isDefault = SHORT1FROMMP(mp1) != 0;
      Changed(hwnd);
      return MRFROMSHORT(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
