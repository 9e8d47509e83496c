// Cancel during Text Search, headless through the real dialog: Ok, then once the dialog shows
// that FILE is being read and a little more, Cancel; prints the milliseconds from Cancel until
// the scan has ended (CancelScan returns only then).
// Usage: cancel START_DIR FILESPEC PATTERN FILE (FILE as the dialog shows it: C:\big\one.txt)
#include <chrono>
#include <cstring>
#include <thread>

#include "bench/tool_driver.h"
#include "tools/textsearch.h"

namespace {

const char* examined;

BOOL ReadingIt() {
  CHAR text[81];
  WinQueryDlgItemText(hwndTextSearch, IDC_SEARCHING, sizeof text, text);
  return strcmp(text, examined) == 0 || scanRunning == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!UsageOk(argc, argv, 5, 5, "START_DIR FILESPEC PATTERN FILE")) return 2;
  if (!StartBench(argv)) return 1;
  snprintf(textSearchSettings.fileSpec, sizeof textSearchSettings.fileSpec, "%s", argv[2]);
  snprintf(textSearchSettings.searchPattern, sizeof textSearchSettings.searchPattern, "%s", argv[3]);
  examined = argv[4];
  if (!OpenToolBench(argv, textSearchTool)) return 1;
  PressBench(hwndTextSearch, IDC_OK);
  PumpBench(ReadingIt);
  if (!scanRunning) {
    fprintf(stderr, "%s: the scan ended before %s was read\n", argv[0], examined);
    return 1;
  }
  // Well into the file.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const auto start = std::chrono::steady_clock::now();
  PressBench(hwndTextSearch, IDC_CANCEL);
  const auto took = std::chrono::steady_clock::now() - start;
  PumpBench([] { return (BOOL)(WinIsWindowEnabled(WinWindowFromID(hwndTextSearch, IDC_OK)) != FALSE); });
  printf("%.3f\n", std::chrono::duration<double, std::milli>(took).count());
  CloseToolBench(hwndTextSearch);
  return 0;
}
