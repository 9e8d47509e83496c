// File Search, or Text Search when a pattern is given, headless: runs the search walk through
// the message core with a receiver that handles each event as the tool dialog does, then
// prints the list it built.
// Usage: search START_DIR FILESPEC [PATTERN] (START_DIR such as C:\tree, scope Current +
// Children).
#include <string>
#include <vector>

#include "bench/scan_driver.h"

namespace {

std::vector<std::string> listEntries;
std::string searchingText;
bool scanDone;

MRESULT ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != UM_SCANEVENT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  PSZ pszText = (PSZ)PVOIDFROMMP(mp2);
  switch (SHORT1FROMMP(mp1)) {
    case SE_SEARCHING:
    case SE_EXAMINING:
      searchingText = pszText ? pszText : "";
      ScanFree(pszText);
      DosSemClear(&HandshakeSem);
      break;
    case SE_FOUND:
      listEntries.emplace_back(pszText);
      ScanFree(pszText);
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
  int rc = RunBenchScan(argc, argv, argc == 4 ? 111 : 112, ReceiverProc, &scanDone);
  if (rc != 0) return rc;
  static char buffer[1 << 16];
  setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  for (const std::string& entry : listEntries) {
    fputs(entry.c_str(), stdout);
    putchar('\n');
  }
  return 0;
}
