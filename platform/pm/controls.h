// The control window classes (static, button, entry field, list box) and what they expect of
// the window core and the dialog manager.
//
// - Each control is an ordinary window class registered with WinRegisterClass; the core calls
//   RegisterControlClasses() from WinInitialize.
// - Keys reach the focused control as WM_CHAR. A control returns TRUE for a key it used and
//   FALSE otherwise; the core then passes the WM_CHAR to the owner (the dialog), whose default
//   processing handles Tab, Shift+Tab, arrows between the items of a group, Enter, Esc and
//   mnemonics. Arrow focus moves onto an auto radio button send it BM_CLICK.
// - Push buttons post WM_COMMAND (id, CMDSRC_PUSHBUTTON) to their owner, help-style ones
//   WM_HELP instead; check boxes and radio buttons send WM_CONTROL (id, BN_CLICKED). An auto
//   radio button unchecks the other radio buttons of its group (from the item with WS_GROUP
//   to the item before the next WS_GROUP).
// - WM_SETFOCUS mp2 is TRUE when the window gains the focus; WM_ENABLE mp1 the new state.
// - Mouse messages carry MPFROM2SHORT(x, y) in window coordinates in mp1.
#pragma once

namespace pm {

void RegisterControlClasses();

}  // namespace pm
