// Disk Statistics headless: the statistics walk through the message core, the counters kept
// as the dialog keeps them; prints the two byte rows and their total.
// Usage: diskstats START_DIR FILESPEC
#include <cstdio>

#include "bench/scan_driver.h"

namespace {

ULONGLONG dirBytes, dirFiles, subdirBytes, subdirFiles, subdirCount;
bool scanDone;

MRESULT ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != UM_SCANEVENT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (SHORT1FROMMP(mp1)) {
    case SE_SEARCHING:
      ScanFree(PVOIDFROMMP(mp2));
      DosSemClear(&HandshakeSem);
      break;
    case SE_SUBDIR:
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
    case SE_DONE:
      scanRunning = 0;
      continueScan = 0;
      scanDone = true;
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int rc = RunBenchScan(argc, argv, 121, ReceiverProc, &scanDone);
  if (rc == 0) {
    printf("%llu\n", (unsigned long long)(dirBytes + subdirBytes));
    fprintf(stderr, "dir %llu bytes in %llu files; below %llu bytes in %llu files, %llu dirs\n",
            (unsigned long long)dirBytes, (unsigned long long)dirFiles,
            (unsigned long long)subdirBytes, (unsigned long long)subdirFiles,
            (unsigned long long)subdirCount);
  }
  return rc;
}
