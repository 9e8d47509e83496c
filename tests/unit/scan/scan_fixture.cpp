/*
 * Runs a real scan thread against a message window owned by the test's thread and records what the
 * scan reports as lines of text. StartSearch starts the thread, whose events wait in the queue
 * until one of the dispatch methods pumps them through ReceiverProc into Handle. Handle releases
 * the hand-shake semaphore only after a paced event is recorded, so a test decides how far the
 * walk gets. The settings, flags and semaphores are global, so SetUp resets them before each test.
 */
#include "unit/scan/scan_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "scan/enumerate.h"
#include "scan/events.h"
#include "scan/scanthread.h"
#include "scan/settings.h"
#include "support/waits.h"
#include "tools/tooltable.h"

// The window procedure is static and gets no fixture passed to it, so it finds the running one
// here; only one can be active at a time.
ScanFixture* ScanFixture::current;

void ScanFixture::SetUp() {
  current = this;
  SetDefaultSettings();
  DosSemClear(&HandshakeSem);
  DosSemClear(&ScanFinishedSem);
  continueScan = 0;
  scanRunning = 0;
  scanAllocFailAfter = -1;
  scanStack = malloc(24000);
  hab = WinInitialize(0);
  hmq = WinCreateMsgQueue(hab, 0);
  ASSERT_TRUE(WinRegisterClass(hab, "ScanReceiver", ReceiverProc, 0, 0));
  hwndReceiver = WinCreateWindow(HWND_OBJECT, "ScanReceiver", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                 HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(hwndReceiver, NULLHANDLE);
}

void ScanFixture::TearDown() {
  // The thread has to end first: the window it was given, the queue and the stack are released
  // below.
  WaitThreadEnded();
  WinDestroyWindow(hwndReceiver);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  free(scanStack);
  scanStack = nullptr;
  current = nullptr;
}

void ScanFixture::SetCurrent(const std::string& dir) {
  // Drives are numbered from 1 for A, so "C:\W" selects 3 and then changes to "\W"; a bare "C:"
  // means the root.
  ASSERT_EQ(DosSelectDisk((USHORT)(dir[0] - 'A' + 1)), NO_ERROR) << dir;
  std::string rest = dir.size() > 2 ? dir.substr(2) : "\\";
  ASSERT_EQ(DosChDir(rest.c_str(), 0), NO_ERROR) << dir;
}

void ScanFixture::StartSearch(SHORT scope, const std::string& fileSpec, SHORT operation) {
  activeSettings.scope = scope;
  strcpy(activeSettings.fileSpec, fileSpec.c_str());
  activeSettings.operation = operation;
  // Both flags are raised before the start, as the thread may run at once.
  continueScan = 1;
  scanRunning = 1;
  ASSERT_EQ(StartScanThread(hwndReceiver, ToolWalker(operation)), 1);
}

void ScanFixture::DispatchOne() {
  QMSG qmsg;
  ASSERT_TRUE(WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0));
  WinDispatchMsg(hab, &qmsg);
}

// Counts recorded events since the last clear, not messages; other messages pass through without
// adding to it.
void ScanFixture::Dispatch(size_t count) {
  while (events.size() < count && !HasFatalFailure()) DispatchOne();
}

// A "DONE" left from an earlier search ends this at once, so events must be cleared before the
// next one.
void ScanFixture::DispatchToDone() {
  while ((events.empty() || events.back() != "DONE") && !HasFatalFailure()) DispatchOne();
}

void ScanFixture::WaitQueued() {
  QMSG qmsg;
  for (int i = 0; i < 5000; i++) {
    // The event stays in the queue, still unhandled, so its sender is not released.
    if (WinPeekMsg(hab, &qmsg, NULLHANDLE, UM_SCANEVENT, UM_SCANEVENT, PM_NOREMOVE)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  FAIL() << "no event arrived";
}

void ScanFixture::WaitThreadEnded() {
  for (int i = 0; i < 5000 && scanThreadsEnded != scanThreadsStarted; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(scanThreadsEnded, scanThreadsStarted) << "the scan thread did not end";
}

// The sender of a paced event sleeps on the hand-shake until the event is handled; one that
// did not wait posts its next event instead. Whichever comes first.
bool ScanFixture::NextEventBeforeTheSenderSleeps() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  QMSG qmsg;
  for (;;) {
    if (WinPeekMsg(hab, &qmsg, NULLHANDLE, UM_SCANEVENT, UM_SCANEVENT, PM_NOREMOVE)) return true;
    if (AnySleepsOn(&HandshakeSem)) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ADD_FAILURE() << "the sender neither slept on the hand-shake nor sent another event";
      // The failure is already recorded; false keeps it from also being counted as an event queued
      // behind.
      return false;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

MRESULT ScanFixture::ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != UM_SCANEVENT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  current->Handle(SHORT1FROMMP(mp1), mp2);
  return 0;
}

void ScanFixture::Handle(USHORT code, MPARAM mp2) {
  if (code == SE_DONE) {
    events.push_back("DONE");
    scanRunning = 0;
    continueScan = 0;
    return;
  }
  if (code == SE_SUBDIR) {  // posted without hand-shake
    events.push_back("SUBDIR");
    return;
  }
  if (code == SE_TOPFILE || code == SE_SUBFILE) {
    events.push_back((code == SE_TOPFILE ? "TOPFILE " : "SUBFILE ") +
                     std::to_string(ULONGLONGFROMMP(mp2)));
    DosSemClear(&HandshakeSem);
    return;
  }
  if (code != SE_SEARCHING && code != SE_FOUND && code != SE_EXAMINING) return;
  if (checkQueueBehind) {
    // A wait that succeeds at once means the semaphore was clear, so the sender posted without
    // setting it first.
    if (DosSemWait(&HandshakeSem, SEM_IMMEDIATE_RETURN) == 0) eventsWithoutHandshake++;
    if (NextEventBeforeTheSenderSleeps()) eventsQueuedBehind++;
  }
  PSZ text = (PSZ)PVOIDFROMMP(mp2);
  std::string line = code == SE_SEARCHING ? "SEARCHING" : code == SE_FOUND ? "FOUND" : "EXAMINING";
  if (text) line += " " + std::string(text);
  events.push_back(line);
  // The receiver owns the text and frees it, after copying it into the line.
  ScanFree(text);
  // Called before the semaphore is cleared, so a test can change the tree while the sender still
  // waits.
  if (onEvent) onEvent(line);
  DosSemClear(&HandshakeSem);
}
