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
// - The window's style (WS_ | class styles) is read with WinQueryWindowULong(hwnd, QWL_STYLE).
// - Siblings are walked in creation order (for dialog items, template order): the parent's
//   QW_TOP child first, then QW_NEXT.
// - Window text goes through the window procedure, so that a control can keep its own text
//   (an entry field cuts it at its limit): WinSetWindowText sends WM_SETWINDOWTEXT,
//   WinQueryWindowText WM_QUERYWINDOWTEXT and WinQueryWindowTextLength
//   WM_QUERYWINDOWTEXTLENGTH. WinDefWindowProc answers all three from the window's record, in
//   which WinCreateWindow stores the creation text before WM_CREATE.
// - WinSetPresParam invalidates the window; controls read their colours with WinQueryPresParam
//   when they paint.
// - The mouse wheel reaches the window under the pointer as WM_MOUSEWHEEL.
// - The clipboard: text pasted into the window system (the user's paste, or the answer to a
//   RequestPaste) reaches the focus window as WM_PASTETEXT; the middle button pressed over a
//   window is WM_BUTTON3DOWN, with the position as the other buttons carry it.
// - List box indexes travel whole, in and out (MPFROMLONG / LONGFROMMR), so lists may hold
//   more than 65,535 entries; 0xFFFF and 0xFFFFFFFF read as LIT_END / LIT_FIRST / LIT_NONE, and
//   LIT_NONE comes back as 0xFFFFFFFF.
#pragma once

#include "platform/pmwin.h"

#define QWL_STYLE (-2)

namespace pm {

enum : USHORT {
  WM_SETWINDOWTEXT = 0x0FA0,          // mp1 the text (PCSZ); result TRUE
  WM_QUERYWINDOWTEXT = 0x0FA1,        // mp1 MPFROMSHORT(buffer size), mp2 buffer; result length
  WM_QUERYWINDOWTEXTLENGTH = 0x0FA2,  // result the length
  WM_MOUSEWHEEL = 0x0FA3,  // mp1 MPFROM2SHORT(x, y); mp2 MPFROMSHORT(notches, > 0 towards the top)
  WM_PASTETEXT = 0x0FA4,   // mp1 the text as it came (PCSZ), for the window to filter
  WM_BUTTON3DOWN = 0x0077,
};

void RegisterControlClasses();

}  // namespace pm
