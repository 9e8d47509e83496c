/*
 * Walks a directory for a search and picks the per-file step by operation: a text search looks
 * inside each file, a file search lists it by name alone.
 */
#include "tools/searchwalk.h"

#include <cstring>

#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/walk.h"
#include "tools/textmatch.h"

// Each file is examined; a file holding the pattern is listed.
static VOID TextSearchFile(PCSZ pszFullName, ULONGLONG, USHORT) {
  // Sent before the file is read, so a long match is announced first. The length includes the
  // terminator.
  SendScanText(SE_EXAMINING, pszFullName, strlen(pszFullName) + 1);
  if (FileHasPattern(pszFullName)) SendScanText(SE_FOUND, pszFullName, strlen(pszFullName) + 1);
}

static const WALKSTEPS textSearchSteps = {nullptr, TextSearchFile};
static const WALKSTEPS fileSearchSteps = {nullptr, ReportFoundFile};
// Any other operation reports the directories alone.
static const WALKSTEPS otherSearchSteps = {nullptr, nullptr};

// fDescend is handed to WalkTree as it is; only the steps depend on sOperation.
VOID SearchWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend) {
  const WALKSTEPS* pSteps = sOperation == IDM_TEXTSEARCH   ? &textSearchSteps
                            : sOperation == IDM_FILESEARCH ? &fileSearchSteps
                                                           : &otherSearchSteps;
  WalkTree(pszDir, pszFileSpec, fDescend, pSteps);
}
