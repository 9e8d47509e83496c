#include <cstring>

#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "tools/diskstats.h"

USHORT StatsWalk(PCSZ pszDir, PCSZ pszFileSpec, USHORT fIsTop) {
  PENUMNODE pList;
  CHAR szChild[82];
  if (BuildSubdirList(hwndScanClient, pszDir, &pList)) {
    while (TakeSubdir(pszDir, &pList, szChild)) StatsWalk(szChild, pszFileSpec, 0);
  }

  // The subdirectory count goes ahead of the directory's own paced report.
  if (!fIsTop) WinPostMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(SE_SUBDIR), MPVOID);
  SendScanText(SE_SEARCHING, pszDir, 81);

  if (!BuildFileList(hwndScanClient, pszDir, &pList, pszFileSpec)) return 1;
  CHAR szName[81];
  ULONGLONG ullSize;
  USHORT usCode = fIsTop ? SE_TOPFILE : SE_SUBFILE;
  while (TakeFile(&pList, szName, &ullSize)) SendScanEvent(usCode, MPFROMULONGLONG(ullSize));
  return 1;
}
