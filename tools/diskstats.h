// Disk Statistics: the disk's capacity and free space, and the space taken by the matching files
// of a directory and of everything below it.
#pragma once

#include "tools/toolframe.h"

// The dialog while it is open, else 0; the settings it keeps from one opening to the next.
extern HWND hwndDiskStats;
extern ToolSettings diskStatsSettings;

extern const TOOLROW diskStatsTool;

MRESULT DISKSTATISTICSPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Runs on the scan thread; always descends.
VOID StatsWalk(PCSZ pszDir, PCSZ pszFileSpec);

// The value in decimal with a comma before every group of three digits from the right
// ("4,294,967,295"). pszText holds at least 27 bytes.
VOID FormatCommas(PSZ pszText, ULONGLONG ullValue);

// Colours the figure texts with the window text colour.
VOID ColorStatFields(HWND hwndDlg);
