#include "scan/events.h"
#include "scan/walk.h"
#include "tools/diskstats.h"

// The subdirectory count goes ahead of the directory's own paced report.
static VOID CountSubdir(PCSZ, USHORT fIsTop) {
  if (!fIsTop) WinPostMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(SE_SUBDIR), MPVOID);
}

static VOID CountFile(PCSZ, ULONGLONG ullSize, USHORT fIsTop) {
  SendScanEvent(fIsTop ? SE_TOPFILE : SE_SUBFILE, MPFROMULONGLONG(ullSize));
}

static const WALKSTEPS statsSteps = {CountSubdir, CountFile, nullptr, 1};

VOID StatsWalk(PCSZ pszDir, PCSZ pszFileSpec) { WalkTree(pszDir, pszFileSpec, 1, &statsSteps); }
