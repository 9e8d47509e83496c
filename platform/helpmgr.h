// Help services: a help instance reads the help library and answers help requests through the
// help table and its subtables.
#pragma once

#include "platform/pmwin.h"

typedef void* PHELPTABLE;

struct HELPINIT {
  ULONG cb;
  ULONG ulReturnCode;
  PSZ pszTutorialName;
  PHELPTABLE phtHelpTable;  // a resource: low word the id, high word 0xFFFF
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  USHORT idAccelTable;
  USHORT idActionBar;
  PSZ pszHelpWindowTitle;
  USHORT usShowPanelId;
  PSZ pszHelpLibraryName;
};
typedef HELPINIT* PHELPINIT;

#define CMIC_HIDE_PANEL_ID 0x0000
#define CMIC_SHOW_PANEL_ID 0x0001

enum : USHORT {
  HM_DISPLAY_HELP = 0x0222,
  HM_EXT_HELP = 0x0223,
  HM_HELP_INDEX = 0x022A,
  HM_KEYS_HELP = 0x022C,
  HM_QUERY_KEYS_HELP = 0x0230,
};

// Null when the library cannot be read; then HELPINIT.ulReturnCode is nonzero.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
