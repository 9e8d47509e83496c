/*
 * Binds the four control classes to their window procedures, with no extra window words. It has to
 * run before a control of these classes is created.
 */
#include "platform/pm/controls.h"

#include "platform/pm/controls/control_procs.h"

namespace pm {

void RegisterControlClasses() {
  WinRegisterClass(NULLHANDLE, WC_STATIC, controls::StaticWndProc, CS_SIZEREDRAW, 0);
  WinRegisterClass(NULLHANDLE, WC_BUTTON, controls::ButtonWndProc, CS_SIZEREDRAW, 0);
  WinRegisterClass(NULLHANDLE, WC_ENTRYFIELD, controls::EntryFieldWndProc, CS_SIZEREDRAW, 0);
  WinRegisterClass(NULLHANDLE, WC_LISTBOX, controls::ListBoxWndProc, CS_SIZEREDRAW, 0);
}

}  // namespace pm
