/*
 * Fills the record from which the help instance is created, deriving the help library's path from
 * the running program's own path. The title and library name are allocated here, and each is left
 * null if its block cannot be had.
 */
#include "app/helpinit.h"

#include <cstring>

#include "scan/enumerate.h"

// Both texts live in blocks of this size for the whole run.
#define HELP_TEXT_BLOCK 128

VOID MakeHelpLibraryName(PCSZ pszProgram, PSZ pszName, USHORT cbName) {
  size_t cchPath = std::strlen(pszProgram);
  PCSZ pszFile = pszProgram;
  for (PCSZ p = pszProgram; *p; ++p)
    if (*p == '/' || *p == '\\') pszFile = p + 1;
  size_t cchFile = cchPath - (size_t)(pszFile - pszProgram);
  // Only the file name is tested, so a dot in a directory does not count: C:\K\KESTO.EXE becomes
  // C:\K\KESTO.hlp, while C:\K.EXE\KESTO gets ".hlp" appended.
  BOOL fExtension = cchFile >= 4 && pszFile[cchFile - 4] == '.';
  size_t cchName = fExtension ? cchPath : cchPath + 4;
  // The terminator needs a byte too: with cbName 128 a 127-character name still fits.
  if (cchName >= cbName) {
    if (cbName) pszName[0] = '\0';
    return;
  }
  std::memcpy(pszName, pszProgram, cchPath);
  if (fExtension)
    std::memcpy(pszName + cchPath - 3, "hlp", 4);
  else
    std::memcpy(pszName + cchPath, ".hlp", 5);
}

VOID FillHelpInit(PHELPINIT phinit) {
  phinit->cb = sizeof(HELPINIT);
  phinit->ulReturnCode = 0;
  phinit->pszTutorialName = nullptr;
  // A high word of 0xFFFF marks this as resource id 1, not a pointer.
  phinit->phtHelpTable = (PHELPTABLE)(uintptr_t)MAKEULONG(1, 0xFFFF);
  phinit->hmodHelpTableModule = 0;
  phinit->hmodAccelActionBarModule = 0;
  phinit->idAccelTable = 0;
  phinit->idActionBar = 0;
  phinit->pszHelpWindowTitle = (PSZ)ScanAlloc(HWND_DESKTOP, HELP_TEXT_BLOCK);
  if (phinit->pszHelpWindowTitle) std::strcpy(phinit->pszHelpWindowTitle, "Help for Kesto");
  phinit->usShowPanelId = CMIC_HIDE_PANEL_ID;
  phinit->pszHelpLibraryName = (PSZ)ScanAlloc(HWND_DESKTOP, HELP_TEXT_BLOCK);
  if (phinit->pszHelpLibraryName) {
    PCHAR pchEnv;
    USHORT offCmd;
    DosGetEnv(&pchEnv, &offCmd);
    MakeHelpLibraryName(pchEnv + offCmd, phinit->pszHelpLibraryName, HELP_TEXT_BLOCK);
  }
}
