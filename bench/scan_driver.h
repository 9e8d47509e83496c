// What every headless benchmark driver shares: the message core, a receiver window whose
// procedure handles the scan events as the tool dialog would, and one scan run to SE_DONE.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/pmwin.h"
#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

// Makes START_DIR ("C:\tree") current, runs operation over it with scope Current + Children,
// FILESPEC and, when given, a case-sensitive PATTERN, dispatching every event to receiver until
// SE_DONE. Returns a process exit code.
inline int RunBenchScan(int argc, char** argv, SHORT operation, PFNWP receiver, const bool* done) {
  if (argc < 3 || argc > 4 || strlen(argv[1]) < 2 || argv[1][1] != ':') {
    fprintf(stderr, "usage: %s START_DIR FILESPEC [PATTERN]\n", argv[0]);
    return 2;
  }
  DosStartup(argc, argv);
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "BenchReceiver", receiver, 0, 0);
  HWND hwnd = WinCreateWindow(HWND_OBJECT, "BenchReceiver", "", 0, 0, 0, 0, 0, NULLHANDLE,
                              HWND_TOP, 1, nullptr, nullptr);
  SetDefaultSettings();
  const char* dir = argv[1];
  USHORT usDrive = (USHORT)((dir[0] & ~0x20) - 'A' + 1);
  if (DosSelectDisk(usDrive) != 0 || DosChDir(dir[2] ? dir + 2 : "\\", 0) != 0) {
    fprintf(stderr, "%s: cannot make %s current\n", argv[0], dir);
    return 1;
  }
  activeSettings.scope = 211;
  snprintf(activeSettings.fileSpec, sizeof activeSettings.fileSpec, "%s", argv[2]);
  if (argc == 4) {
    snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "%s", argv[3]);
    activeSettings.caseSensitive = 1;
  }
  activeSettings.operation = operation;
  scanStack = malloc(24000);
  continueScan = 1;
  scanRunning = 1;
  if (!StartScanThread(hwnd, ToolWalker(operation))) {
    fprintf(stderr, "%s: no scan thread\n", argv[0]);
    return 1;
  }
  QMSG qmsg;
  while (!*done && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
  if (namesPassedOver) fprintf(stderr, "%s: %d names passed over\n", argv[0], namesPassedOver);
  // The scan thread still runs its last steps after SE_DONE.
  while (scanThreadsEnded != scanThreadsStarted) std::this_thread::yield();
  WinDestroyWindow(hwnd);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  free(scanStack);
  return 0;
}
