#include "scan/scanthread.h"

#include <cstring>

#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/settings.h"

PVOID scanStack;

namespace {

const unsigned SCAN_STACK_SIZE = 24000;

// The walker of the current scan; written before its thread starts.
PFNWALK scanWalker;

struct SCANPLAN {
  CHAR achDrives[24];
  int cDrives;
  CHAR szStartDir[84];  // letter, colon, and for a non-root start a backslash and 81 bytes
  USHORT fDescend;
};

CHAR DriveLetter(USHORT usDrive) { return (CHAR)(64 + usDrive); }

// The drive's current directory as a start directory; 0 when it does not fit the texts.
USHORT QueryStartDir(USHORT usDrive, PSZ pszStartDir) {
  pszStartDir[0] = DriveLetter(usDrive);
  pszStartDir[1] = ':';
  pszStartDir[2] = '\\';
  USHORT cb = 81;
  if (DosQCurDir(usDrive, (PBYTE)pszStartDir + 3, &cb) != 0) return 0;
  if (pszStartDir[3] == '\0') pszStartDir[2] = '\0';
  return strlen(pszStartDir) <= 80;
}

VOID PlanCurrentDrive(SCANPLAN* pPlan, USHORT fFromCurDir) {
  USHORT usDrive;
  ULONG ulMap;
  DosQCurDisk(&usDrive, &ulMap);
  pPlan->achDrives[0] = DriveLetter(usDrive);
  if (fFromCurDir && !QueryStartDir(usDrive, pPlan->szStartDir)) {
    // A shortened start directory could name another directory: walk nothing instead.
    namesPassedOver++;
    pPlan->cDrives = 0;
  }
}

VOID PlanAllDisks(SCANPLAN* pPlan) {
  pPlan->cDrives = 0;
  for (USHORT usDrive = 3; usDrive <= 26; usDrive++) {
    FSINFO info;
    if (DosQFSInfo(usDrive, 2, (PBYTE)&info, sizeof info) == 0)
      pPlan->achDrives[pPlan->cDrives++] = DriveLetter(usDrive);
  }
}

VOID MakeScanPlan(SCANPLAN* pPlan) {
  pPlan->achDrives[0] = 'A';
  pPlan->cDrives = 1;
  strcpy(pPlan->szStartDir, "A:");
  pPlan->fDescend = 1;
  switch (activeSettings.scope) {
    case IDC_SCOPE_CURDIR:
      pPlan->fDescend = 0;
      PlanCurrentDrive(pPlan, 1);
      break;
    case IDC_SCOPE_CHILDREN:
      PlanCurrentDrive(pPlan, 1);
      break;
    case IDC_SCOPE_DRIVE:
      PlanCurrentDrive(pPlan, 0);
      break;
    case IDC_SCOPE_ALLDISKS:
      PlanAllDisks(pPlan);
      break;
    case IDC_SCOPE_FLOPPYA:
      break;
    case IDC_SCOPE_FLOPPYB:
      pPlan->achDrives[0] = 'B';
      break;
  }
}

VOID RunWalker(PCSZ pszStartDir, USHORT fDescend) {
  // A scan without a walker walks nothing and still ends with SE_DONE.
  if (scanWalker) scanWalker(pszStartDir, fDescend);
}

void ScanThreadEntry(void*) { ScanThread(); }

}  // namespace

BOOL ScanDescendsFromHostRoot(VOID) {
  SCANPLAN plan;
  MakeScanPlan(&plan);
  if (!plan.fDescend) return FALSE;
  for (int i = 0; i < plan.cDrives; i++) {
    CHAR szDir[86];
    strcpy(szDir, plan.szStartDir);
    szDir[0] = plan.achDrives[i];
    // "X:" alone is the drive's root to the walk.
    if (szDir[2] == '\0') strcpy(szDir + 2, "\\");
    if (DosIsHostRoot(szDir)) return TRUE;
  }
  return FALSE;
}

USHORT StartScanThread(HWND hwndClient, PFNWALK pfnWalk) {
  hwndScanClient = hwndClient;
  scanWalker = pfnWalk;
  namesPassedOver = 0;
  backslashNamesPassedOver = 0;
  directoriesNotRead = 0;
  if (_beginthread(ScanThreadEntry, scanStack, SCAN_STACK_SIZE, nullptr) == -1) return 0;
  scanThreadsStarted++;
  return 1;
}

VOID ScanThread(VOID) {
  SCANPLAN plan;
  MakeScanPlan(&plan);
  for (int i = 0; i < plan.cDrives; i++) {
    plan.szStartDir[0] = plan.achDrives[i];
    RunWalker(plan.szStartDir, plan.fDescend);
  }
  WinPostMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(SE_DONE), MPVOID);
  scanThreadsEnded++;
  DosSemClear(&ScanFinishedSem);
  DosExit(EXIT_THREAD, 0);
}
