// File Search, or Text Search when a pattern is given, headless through the real dialog, list
// box and count: Ok run to SE_DONE, then the list box's entries printed.
// Usage: search START_DIR FILESPEC [PATTERN] (START_DIR such as C:\tree; scope Current +
// Children, Text Search case-sensitive); drawn in pixels with BENCH_DISPLAY=pixels.
#include "bench/tool_driver.h"
#include "tools/filesearch.h"
#include "tools/textsearch.h"

static VOID PrintList(HWND hwnd) {
  static char buffer[1 << 16];
  setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  const LONG count = ListCountBench(hwnd);
  char text[256];
  for (LONG i = 0; i < count; ++i) {
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROMITEMTEXT(i, sizeof text), MPFROMP(text));
    fputs(text, stdout);
    putchar('\n');
  }
  fflush(stdout);
}

int main(int argc, char** argv) {
  if (!UsageOk(argc, argv, 3, 4, "START_DIR FILESPEC [PATTERN]")) return 2;
  const bool text = argc == 4;
  if (!StartBench(argv)) return 1;
  const TOOLROW& tool = text ? textSearchTool : fileSearchTool;
  ToolSettings* settings = tool.savedSettings;
  snprintf(settings->fileSpec, sizeof settings->fileSpec, "%s", argv[2]);
  if (text) snprintf(settings->searchPattern, sizeof settings->searchPattern, "%s", argv[3]);
  HWND* phwnd = tool.phwndTool;
  if (!OpenToolBench(argv, tool) || !ScanToolBench(argv[0], *phwnd)) return 1;
  HWND hwnd = *phwnd;
  PrintList(hwnd);
  CloseToolBench(hwnd);
  return 0;
}
