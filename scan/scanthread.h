// The scan thread: turns the scope of activeSettings into drives, a start directory and a
// descend flag, runs the walker it was handed on each drive and ends with SE_DONE.
#pragma once

#include "platform/pmwin.h"

// The 24000-byte block every scan thread is started on; allocated once by the main window.
extern PVOID scanStack;
// What a tool does on the scan thread for one drive: pszStartDir is a directory path without
// a trailing backslash; fDescend says whether the directories below it are walked too.
typedef VOID (*PFNWALK)(PCSZ pszStartDir, USHORT fDescend);

// 1 when the thread was created, 0 when not.
USHORT StartScanThread(HWND hwndClient, PFNWALK pfnWalk);
VOID ScanThread(VOID);
// Whether the scan that activeSettings asks for would walk the host's root directory with its
// subdirectories, on any drive of its plan.
BOOL ScanDescendsFromHostRoot(VOID);
