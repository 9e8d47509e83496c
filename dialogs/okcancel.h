// The deletion confirmations: WinDlgBox returns 1 for Ok and something else for any other
// way of closing them.
#pragma once

#include "platform/pmwin.h"

MRESULT OKCANCELDLGPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
