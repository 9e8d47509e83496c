// Push buttons, check boxes and radio buttons: their state, what changes it, and their look
// values.
#include <memory>
#include <string>
#include <vector>

#include "platform/pm/controls/button.h"
#include "platform/pm/controls/common.h"
#include "platform/pm/look/look.h"
#include "platform/pm/system.h"

namespace pm::controls::button {
namespace {

// The kind sits in the low four bits of the style; BS_HELP and BS_DEFAULT are tested apart from
// it.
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
    // Tested before mine is set, so a button that itself has WS_GROUP opens its own group. With A
    // (WS_GROUP), B, C (WS_GROUP), D, asking for D collects A and B, drops them at C and answers C
    // and D.
    if ((Style(sibling) & WS_GROUP) != 0) {
      if (mine) break;
      group.clear();
    }
    if (sibling == hwnd) mine = true;
    // FindState rather than StateOf, which would attach a button state to siblings that are not
    // buttons.
    const ButtonState* found = FindState(sibling);
    if (found && IsRadio(found->kind)) group.push_back(sibling);
  }
  if (!mine) return {hwnd};
  return group;
}

}  // namespace

// The first call builds the state from the style and hands it to the window; later calls find it
// there. Kind, help and default are therefore read from the style once, and a later style change
// does not reach them.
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

// The state passed in must be hwnd's own. Only windows whose mark really changes are repainted,
// and each new mark is stored before Changed, which may paint at once.
USHORT SetCheck(HWND hwnd, ButtonState& state, USHORT check) {
  const USHORT previous = state.check;
  state.check = check;
  if (check != 0 && state.kind == BS_AUTORADIOBUTTON) {
    for (HWND other : RadioGroup(hwnd)) {
      if (other == hwnd) continue;
      // Not null: apart from hwnd itself, RadioGroup lists only windows in which FindState found a
      // state.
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

// The index counts radio buttons only: in a group of a static text and two radio buttons, the
// second button has index 1.
SHORT CheckIndex(HWND hwnd) {
  const std::vector<HWND> group = RadioGroup(hwnd);
  for (size_t i = 0; i < group.size(); ++i) {
    if (StateOf(group[i]).check != 0) return static_cast<SHORT>(i);
  }
  return -1;
}

void Click(HWND hwnd, bool byMouse) {
  if (!IsEnabled(hwnd)) return;
  ButtonState& state = StateOf(hwnd);
  switch (state.kind) {
    case BS_PUSHBUTTON:
      // Posted, not sent, so the owner acts on it after the current message is done. A push button
      // returns here and sends no BN_CLICKED.
      WinPostMsg(WinQueryWindow(hwnd, QW_OWNER, FALSE), state.help ? WM_HELP : WM_COMMAND,
                 MPFROMSHORT(Id(hwnd)), MPFROM2SHORT(CMDSRC_PUSHBUTTON, byMouse ? 1 : 0));
      return;
    case BS_AUTOCHECKBOX:
      // A set mark of either sort, 1 or 2, goes to 0; a click never gives 2.
      SetCheck(hwnd, state, state.check == 0 ? 1 : 0);
      break;
    case BS_AUTORADIOBUTTON:
      SetCheck(hwnd, state, 1);
      break;
    default:
      // The kinds that are not automatic keep their mark; the owner hears of the click and may set
      // it with BM_SETCHECK.
      break;
  }
  Notify(hwnd, BN_CLICKED);
}

// Copies the state into look values and leaves the drawing to the current look. Every kind that is
// neither a push button nor a radio button is drawn as a check box.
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

}  // namespace pm::controls::button
