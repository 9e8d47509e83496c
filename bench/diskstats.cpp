// Disk Statistics headless: the statistics walk through the message core, the counters kept
// as the dialog keeps them; prints the total of the two byte rows.
// Usage: diskstats START_DIR FILESPEC
#include <cstdio>

#include "bench/scan_driver.h"

namespace {

ULONGLONG dirBytes, subdirBytes;
bool scanDone;

MRESULT ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != UM_SCANEVENT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (SHORT1FROMMP(mp1)) {
    case SE_SEARCHING:
      ScanFree(PVOIDFROMMP(mp2));
      DosSemClear(&HandshakeSem);
      break;
    case SE_TOPFILE:
      dirBytes += ULONGLONGFROMMP(mp2);
      DosSemClear(&HandshakeSem);
      break;
    case SE_SUBFILE:
      subdirBytes += ULONGLONGFROMMP(mp2);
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
  if (rc == 0) printf("%llu\n", (unsigned long long)(dirBytes + subdirBytes));
  return rc;
}
