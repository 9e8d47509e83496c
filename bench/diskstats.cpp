// Disk Statistics headless through the real dialog: Ok run to SE_DONE, then the total of its
// two byte figures printed.
// Usage: diskstats START_DIR FILESPEC
#include <cstdlib>

#include "bench/tool_driver.h"
#include "tools/diskstats.h"

// A figure as the dialog shows it, its commas left out; a rounded figure ("12 M") does not
// parse whole and gives 0.
static ULONGLONG FigureOf(HWND hwnd, USHORT id) {
  CHAR text[40], digits[40];
  WinQueryDlgItemText(hwnd, id, sizeof text, text);
  size_t n = 0;
  for (const CHAR* p = text; *p; ++p) {
    if (*p >= '0' && *p <= '9') digits[n++] = *p;
    else if (*p != ',') return 0;
  }
  digits[n] = '\0';
  return strtoull(digits, nullptr, 10);
}

int main(int argc, char** argv) {
  if (!UsageOk(argc, argv, 3, 3, "START_DIR FILESPEC")) return 2;
  if (!StartBench(argv)) return 1;
  snprintf(diskStatsSettings.fileSpec, sizeof diskStatsSettings.fileSpec, "%s", argv[2]);
  if (!OpenToolBench(argv, diskStatsTool) || !ScanToolBench(argv[0], hwndDiskStats)) return 1;
  printf("%llu\n", (unsigned long long)(FigureOf(hwndDiskStats, IDC_DIRBYTES) +
                                        FigureOf(hwndDiskStats, IDC_SUBDIRBYTES)));
  CloseToolBench(hwndDiskStats);
  return 0;
}
