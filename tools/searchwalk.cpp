#include "tools/searchwalk.h"

#include <cstring>

#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "tools/textsearch.h"

VOID SearchWalk(PCSZ pszDir, PCSZ pszFileSpec, SHORT sOperation, USHORT fDescend) {
  PENUMNODE pList;
  CHAR szPath[82];
  if (fDescend && BuildSubdirList(hwndScanClient, pszDir, &pList)) {
    while (TakeSubdir(pszDir, &pList, szPath)) SearchWalk(szPath, pszFileSpec, sOperation, fDescend);
  }

  SendScanText(SE_SEARCHING, pszDir, 81);

  if (!BuildFileList(hwndScanClient, pszDir, &pList, pszFileSpec)) return;
  CHAR szFullName[82];
  while (TakeFullName(pszDir, &pList, szFullName)) {
    ReportSearchFile(szFullName, sOperation);
  }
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
