// The one walk of a directory tree on the scan thread, in one held-directory pass: depth
// first, every directory reported with SE_SEARCHING after the directories below it, then its
// matching files taken one by one. The lists stop handing out entries once the scan is
// cancelled. A tool gives only what it does at each directory and each file.
#pragma once

#include "platform/pmwin.h"

struct WALKSTEPS {
  // Before the directory's SE_SEARCHING; fIsTop for the start directory. May be left out.
  VOID (*pfnDirectory)(PCSZ pszDir, USHORT fIsTop);
  // Each matching file: its full name and the space it takes. Left out, no file is listed.
  VOID (*pfnFile)(PCSZ pszFullName, ULONGLONG ullSize, USHORT fIsTop);
  // Examines the matching files ahead of their turn (DosExamineAhead). May be left out.
  PFNEXAMINE pfnExamine = nullptr;
  // The file step uses the size; else it may be given 0.
  USHORT fSizes = 0;
};

// pszStartDir is a directory path without a trailing backslash.
VOID WalkTree(PCSZ pszStartDir, PCSZ pszFileSpec, USHORT fDescend, const WALKSTEPS* pSteps);

// A file step for the list tools: the full name as SE_FOUND.
VOID ReportFoundFile(PCSZ pszFullName, ULONGLONG ullSize, USHORT fIsTop);
