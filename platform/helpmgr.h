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

// HELPINIT.ulReturnCode when no help instance could be made.
enum : ULONG {
  HMERR_NO_WINDOW = 0x00001001,      // the instance's window could not be made
  HMERR_OPEN_LIB_FILE = 0x00001002,  // the library is missing, unreadable or holds no panel
  HMERR_INVALID_INIT = 0x00001003,   // no HELPINIT, or no library name in it
};

// HM_DISPLAY_HELP: mp1 a panel number and mp2 HM_RESOURCEID, or mp1 = 0 for the panel on
// using help. The help instance itself answers HM_DISPLAY_HELP, HM_EXT_HELP, HM_KEYS_HELP and
// HM_HELP_INDEX, whichever window is active.
#define HM_RESOURCEID 0

// Reads the library (pszHelpLibraryName, a host path; when it is not there, the same file in
// the installed tree's share directory, ../share/<name>/ from the library's own directory) and
// the help table; phtHelpTable is taken in resource form only (low word the id, high word
// 0xFFFF), from hmodHelpTableModule. Null with HELPINIT.ulReturnCode saying why when no
// instance can be made. When no library can be read the instance is made all the same, with
// ulReturnCode HMERR_OPEN_LIB_FILE: the first request for help says where the library was
// looked for, and help has no effect.
HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
// Binds the instance to a frame: F1 and the help buttons of the frame and of every window it
// owns, directly or through other windows, show help from this instance. A null instance
// removes the frame's binding.
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
