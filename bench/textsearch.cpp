// Text Search headless: runs the scan thread's search walk with the pattern test through the
// message core with a receiver that handles each event as the tool dialog does, and prints the
// list it built. Usage: textsearch START_DIR FILESPEC PATTERN (START_DIR such as C:\tree,
// scope Current + Children, case sensitive).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/pmwin.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"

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
  if (argc != 4 || strlen(argv[1]) < 2 || argv[1][1] != ':') {
    fprintf(stderr, "usage: textsearch START_DIR FILESPEC PATTERN\n");
    return 2;
  }
  DosStartup(argc, argv);
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "BenchReceiver", ReceiverProc, 0, 0);
  HWND hwnd = WinCreateWindow(HWND_OBJECT, "BenchReceiver", "", 0, 0, 0, 0, 0, NULLHANDLE,
                              HWND_TOP, 1, nullptr, nullptr);

  SetDefaultSettings();
  const char* dir = argv[1];
  USHORT usDrive = (USHORT)((dir[0] & ~0x20) - 'A' + 1);
  if (DosSelectDisk(usDrive) != 0 ||
      DosChDir(dir[2] ? dir + 2 : "\\", 0) != 0) {
    fprintf(stderr, "textsearch: cannot make %s current\n", dir);
    return 1;
  }
  activeSettings.scope = 211;
  snprintf(activeSettings.fileSpec, sizeof activeSettings.fileSpec, "%s", argv[2]);
  snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "%s", argv[3]);
  activeSettings.caseSensitive = 1;
  activeSettings.operation = 111;
  scanStack = malloc(24000);
  continueScan = 1;
  scanRunning = 1;
  if (!StartScanThread(hwnd)) {
    fprintf(stderr, "textsearch: no scan thread\n");
    return 1;
  }
  QMSG qmsg;
  while (!scanDone && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);

  static char buffer[1 << 16];
  setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  for (const std::string& entry : listEntries) {
    fputs(entry.c_str(), stdout);
    putchar('\n');
  }
  fflush(stdout);
  if (namesPassedOver) fprintf(stderr, "textsearch: %d names passed over\n", namesPassedOver);
  // The scan thread still runs its last steps after SE_DONE.
  while (scanThreadsEnded != scanThreadsStarted) std::this_thread::yield();
  WinDestroyWindow(hwnd);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  free(scanStack);
  return 0;
}
