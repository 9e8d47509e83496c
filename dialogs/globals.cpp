/*
 * Defines the shared window handles, which are zero until one is stored.
 */
#include "dialogs/globals.h"

HWND hwndFrame;
HWND hwndClient;
HWND hwndMenu;

HWND hwndActiveTool;

HWND hwndPrefs;
