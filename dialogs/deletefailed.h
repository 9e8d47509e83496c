// The warning for a file that could not be deleted (4200) or changed (4202): the name in an
// entry field and one Ok button. Run with WinDlgBox; the creation data is the name.
#pragma once

#include "platform/pmwin.h"

MRESULT DELETEFAILEDDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
