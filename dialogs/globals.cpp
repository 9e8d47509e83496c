#include "dialogs/globals.h"

HWND hwndFrame;
HWND hwndClient;
HWND hwndMenu;
HWND hwndHelpInstance;

HWND hwndActiveTool;
HWND hwndTextSearch;
HWND hwndFileSearch;
HWND hwndFileDelete;
HWND hwndFileAttr;
HWND hwndDiskStats;
HWND hwndTreeDelete;

HWND hwndPrefs;
