// Dialog windows: a frame whose window procedure is the dialog procedure, with its controls as
// children in template order (the tab order).
#pragma once

#include "platform/pm/windows.h"

namespace pm {

// Creates the frame of a dialog, hidden, at (x, y) cells on the desktop, clamped to the screen.
HWND CreateDialogFrame(HWND parent, HWND owner, PFNWP proc, PCSZ title, ULONG style, ULONG createFlags,
                       int x, int y, int cx, int cy, USHORT id);
// Sends WM_INITDLG, applies the focus rule and shows the dialog.
void StartDialog(HWND dialog, PVOID createParams);

}  // namespace pm
