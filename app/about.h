// The About box of the Help menu.
#pragma once

#include "platform/pmwin.h"

MRESULT ABOUTKESTOPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
