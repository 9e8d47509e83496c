// The preferences dialog of the search and delete tools. The tool loads it modeless, keeps
// its handle in hwndPrefs, and is disabled and hidden until it closes.
#pragma once

#include "platform/pmwin.h"

MRESULT PREFERENCESPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
