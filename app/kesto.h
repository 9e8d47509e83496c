// The program's entry and its main window.
#pragma once

#include "platform/helpmgr.h"
#include "platform/pmwin.h"

// Posted once to the main window when the entry has made it.
#define UM_STARTUP WM_USER

extern HAB habKesto;
extern HMQ hmqKesto;
extern HELPINIT hinitKesto;
extern HWND hwndHelpInstance;

// The whole run: start-up, the message loop until WM_QUIT, teardown; ends the process.
[[noreturn]] VOID KestoMain(VOID);
// Start-up up to the posted UM_STARTUP; FALSE when the main window could not be made.
BOOL KestoStart(VOID);
// Dispatches messages until WM_QUIT.
VOID KestoRun(VOID);
// Destroys the main window, the help instance and the message queue.
VOID KestoEnd(VOID);

MRESULT KESTOPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
// Sizes the main frame and places it near the top left of the screen, minimized.
VOID PlaceMainWindow(HWND hwndMainFrame);
