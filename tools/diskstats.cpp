#include "tools/diskstats.h"

#include <cstdio>
#include <cstring>

#include "dialogs/globals.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "tools/toolframe.h"

HWND hwndDiskStats;
ToolSettings diskStatsSettings;

// Kept between calls; all zero at program start.
static FSALLOCATE diskAllocInfo;
static ULONGLONG bytesPerUnit;

// Directory counters of the current run, shown when it ends. 64-bit: a directory of today's
// disk easily holds more than 4 GB.
static ULONGLONG dirBytes, dirFiles, subdirBytes, subdirFiles, subdirCount;

VOID ColorStatFields(HWND hwndDlg) {
  ULONG rgb = (ULONG)WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0);
  for (USHORT id = IDC_DISKTOTAL; id <= IDC_SUBDIRFILES; id++) {
    WinSetPresParam(WinWindowFromID(hwndDlg, id), PP_FOREGROUNDCOLOR, 4, &rgb);
  }
  for (USHORT id = IDC_DISKTOTAL_TEXT; id <= IDC_SUBDIRFILES_TEXT; id++) {
    WinSetPresParam(WinWindowFromID(hwndDlg, id), PP_FOREGROUNDCOLOR, 4, &rgb);
  }
}

// A figure wider than its field would be cut; it is shown instead rounded to thousands,
// millions, ... with the unit letter (K, M, G, T, P, E), which still reads correctly beside
// the text "bytes" or "files".
static VOID ShowFigure(HWND hwnd, USHORT id, ULONGLONG ullValue) {
  CHAR szText[32];
  FormatCommas(szText, ullValue);
  RECTL rcl;
  HWND hwndField = WinWindowFromID(hwnd, id);
  LONG cxField = WinQueryWindowRect(hwndField, &rcl) ? rcl.xRight - rcl.xLeft : 0;
  HPS hps = WinGetPS(hwndField);
  POINTL aptlText[TXTBOX_COUNT];
  static const CHAR units[] = "KMGTPE";
  ULONGLONG ullDivisor = 1;
  for (int i = 0; cxField > 0 &&
                  GpiQueryTextBox(hps, (LONG)strlen(szText), szText, TXTBOX_COUNT, aptlText) &&
                  aptlText[TXTBOX_CONCAT].x > cxField && units[i];
       i++) {
    ullDivisor *= 1000;
    FormatCommas(szText, ullValue / ullDivisor + (ullValue % ullDivisor >= ullDivisor / 2));
    size_t len = strlen(szText);
    szText[len] = ' ';
    szText[len + 1] = units[i];
    szText[len + 2] = '\0';
  }
  WinReleasePS(hps);
  WinSetWindowText(hwndField, szText);
}

static VOID TakeDiskFigures(USHORT usDrive) {
  DosQFSInfo(usDrive, 1, (PBYTE)&diskAllocInfo, sizeof diskAllocInfo);
  bytesPerUnit = (ULONGLONG)diskAllocInfo.cbSector * diskAllocInfo.cSectorUnit;
}

static VOID ShowDiskFigures(HWND hwnd) {
  ShowFigure(hwnd, IDC_DISKTOTAL, bytesPerUnit * diskAllocInfo.cUnit);
  ShowFigure(hwnd, IDC_DISKAVAIL, bytesPerUnit * diskAllocInfo.cUnitAvail);
}

static VOID InitStats(HWND hwnd, USHORT usDrive, BOOL fAnswers) {
  if (fAnswers) {
    TakeDiskFigures(usDrive);
  } else {
    bytesPerUnit = 0;
  }
  ShowDiskFigures(hwnd);
}

static BOOL ReadyToStart(HWND hwnd) {
  TakeDiskFigures(toolDrive);
  ShowDiskFigures(hwnd);
  dirBytes = dirFiles = subdirBytes = subdirFiles = subdirCount = 0;
  return TRUE;
}

static VOID StatsEvent(HWND, USHORT usCode, MPARAM mp2) {
  switch (usCode) {
    case SE_SUBDIR:  // posted without hand-shake
      subdirCount++;
      break;
    case SE_TOPFILE:
      dirBytes += ULONGLONGFROMMP(mp2);
      dirFiles++;
      DosSemClear(&HandshakeSem);
      break;
    case SE_SUBFILE:
      subdirBytes += ULONGLONGFROMMP(mp2);
      subdirFiles++;
      DosSemClear(&HandshakeSem);
      break;
  }
}

static VOID ShowTotals(HWND hwnd) {
  ShowFigure(hwnd, IDC_DIRBYTES, dirBytes);
  ShowFigure(hwnd, IDC_SUBDIRBYTES, subdirBytes);
  ShowFigure(hwnd, IDC_DIRFILES, dirFiles);
  ShowFigure(hwnd, IDC_SUBDIRS, subdirCount);
  ShowFigure(hwnd, IDC_SUBDIRFILES, subdirFiles);
}

static VOID WalkTool(PCSZ pszStartDir, USHORT) {
  // Disk Statistics always descends.
  StatsWalk(pszStartDir, activeSettings.fileSpec);
}

const TOOLROW diskStatsTool = {
    .idDialog = IDD_DISKSTATS,
    .pfnDlgProc = DISKSTATISTICSPROC,
    .operation = IDM_STATISTICS,
    .pfnWalk = WalkTool,
    .savedSettings = &diskStatsSettings,
    .phwndTool = &hwndDiskStats,
    .idPrefs = 0,
    .pfnPrefs = nullptr,
    .hasFileSpec = TRUE,
    .clearSearchingAtDone = TRUE,
    .defaultCommands = TRUE,
    // SE_SEARCHING, SE_DONE; SE_SUBDIR, SE_TOPFILE and SE_SUBFILE are the tool's own.
    .events = {EV_IGNORE, EV_SHOW, EV_DONE, EV_IGNORE, EV_IGNORE, EV_IGNORE, EV_TOOL, EV_TOOL, EV_TOOL},
    .pfnInit = InitStats,
    .pfnReadyToStart = ReadyToStart,
    .pfnEvent = StatsEvent,
    .pfnDone = ShowTotals,
};

MRESULT DISKSTATISTICSPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  // The colours come first: the fields are filled during the frame's initialisation.
  if (msg == WM_INITDLG) ColorStatFields(hwnd);
  return FrameProc(&diskStatsTool, hwnd, msg, mp1, mp2);
}
