#include "tools/searchwalk.h"

#include <cstring>

#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/walk.h"
#include "tools/textmatch.h"

static VOID TextSearchFile(PCSZ pszFullName, ULONGLONG, USHORT) {
  ReportSearchFile(pszFullName, IDM_TEXTSEARCH);
}

static VOID FileSearchFile(PCSZ pszFullName, ULONGLONG, USHORT) {
  ReportSearchFile(pszFullName, IDM_FILESEARCH);
}

static const WALKSTEPS textSearchSteps = {nullptr, TextSearchFile};
static const WALKSTEPS fileSearchSteps = {nullptr, FileSearchFile};
// Any other operation reports the directories alone.
static const WALKSTEPS otherSearchSteps = {nullptr, nullptr};

VOID SearchWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend) {
  const WALKSTEPS* pSteps = sOperation == IDM_TEXTSEARCH   ? &textSearchSteps
                            : sOperation == IDM_FILESEARCH ? &fileSearchSteps
                                                           : &otherSearchSteps;
  WalkTree(pszDir, pszFileSpec, fDescend, pSteps);
}

VOID ReportSearchFile(PCSZ pszFullName, SHORT sOperation) {
  switch (sOperation) {
    case IDM_TEXTSEARCH:
      SendScanText(SE_EXAMINING, pszFullName, strlen(pszFullName) + 1);
      if (FileHasPattern(pszFullName)) SendScanText(SE_FOUND, pszFullName, strlen(pszFullName) + 1);
      break;
    case IDM_FILESEARCH:
      SendScanText(SE_FOUND, pszFullName, strlen(pszFullName) + 1);
      break;
    default:
      break;
  }
}
