// The search walk of File Search (and Text Search): depth first, each directory reported after
// its subdirectories, then its matching files.
#pragma once

#include "platform/doscalls.h"

// Runs on the scan thread. pszDir is a directory path without a trailing backslash.
VOID SearchWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend);
