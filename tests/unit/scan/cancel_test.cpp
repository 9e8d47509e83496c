// Cancelling a scan and the hand-shake that paces it.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "scan/events.h"
#include "unit/scan/scan_fixture.h"

namespace {

using Events = std::vector<std::string>;

class CancelScanTest : public ScanFixture {
 protected:
  void MakeExampleTree() {
    box.write("c/WORK/A.TXT");
    box.write("c/WORK/SUB1/B.TXT");
    box.mkdir("c/WORK/SUB2");
  }
  // Runs CancelScan on a thread of its own; false when it has not returned within ten seconds,
  // in which case it is released so that the test can go on.
  bool CancelReturns() {
    std::atomic<bool> returned{false};
    std::thread canceller([&returned] {
      CancelScan();
      returned = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!returned && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool inTime = returned;
    if (!inTime) DosSemClear(&ScanFinishedSem);
    canceller.join();
    return inTime;
  }
};

struct CancelCase {
  const char* what;
  SHORT scope;
  size_t handledBeforeCancel;
  Events expected;
};

// The walker waits for the hand-shake of an event that is queued but not handled; Cancel
// releases it and every later one, the queued events are delivered afterwards, in order.
TEST_F(CancelScanTest, WhileTheWalkerWaitsForTheHandshake) {
  MakeExampleTree();
  for (const char* dir : {"d/X", "f"}) box.mkdir(dir);
  box.map("C=c;D=d;F=f");
  const CancelCase cases[] = {
      {"found queued", 211, 1,
       {"SEARCHING C:\\WORK\\SUB1", "FOUND C:\\WORK\\SUB1\\B.TXT", "SEARCHING C:\\WORK", "DONE"}},
      {"searching queued", 211, 0, {"SEARCHING C:\\WORK\\SUB1", "SEARCHING C:\\WORK", "DONE"}},
      {"every remaining drive still walked", 213, 2,
       {"SEARCHING C:\\WORK\\SUB1", "FOUND C:\\WORK\\SUB1\\B.TXT", "SEARCHING C:\\WORK\\SUB2",
        "SEARCHING C:\\WORK", "SEARCHING C:", "SEARCHING D:", "SEARCHING F:", "DONE"}},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    SetCurrent("C:\\WORK");
    StartSearch(c.scope, "*.TXT");
    Dispatch(c.handledBeforeCancel);
    WaitQueued();
    CancelScan();
    EXPECT_EQ(scanRunning, 0);
    EXPECT_EQ(continueScan, 0);
    EXPECT_EQ(events.size(), c.handledBeforeCancel) << "Cancel handles no message";
    DispatchToDone();
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(CancelScanTest, ReturnsWhenTheScanHadEndedWithDoneQueued) {
  box.mkdir("c/WORK");
  SetCurrent("C:\\WORK");
  StartSearch(210, "*.*");
  Dispatch(1);
  WaitQueued();
  WaitThreadEnded();
  EXPECT_TRUE(CancelReturns()) << "nobody is left to clear the semaphore it waits on";
  EXPECT_EQ(scanRunning, 0);
  EXPECT_EQ(DosSemWait(&ScanFinishedSem, SEM_IMMEDIATE_RETURN), 0) << "left clear for the next scan";
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SEARCHING C:\\WORK", "DONE"}));

  events.clear();
  box.write("c/WORK/A.TXT");
  StartSearch(210, "*.*");
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SEARCHING C:\\WORK", "FOUND C:\\WORK\\A.TXT", "DONE"}));
}

// Nothing, not even a wait: a thread that seems to run but is no scan of the dialog's would
// never clear the semaphore.
TEST_F(CancelScanTest, DoesNothingWhenNoScanRuns) {
  continueScan = 1;
  ++scanThreadsStarted;
  EXPECT_TRUE(CancelReturns());
  --scanThreadsStarted;
  EXPECT_EQ(continueScan, 1);
  EXPECT_EQ(DosSemWait(&ScanFinishedSem, SEM_IMMEDIATE_RETURN), 0);
}

using Handshake = ScanFixture;

TEST_F(Handshake, AtMostOneEventIsOutstanding) {
  for (const char* dir : {"A", "B", "C"})
    for (const char* file : {"1", "2", "3", "4", "5"}) box.write(std::string("c/WORK/") + dir + "/" + file);
  SetCurrent("C:\\WORK");
  checkQueueBehind = true;
  StartSearch(211, "*.*");
  DispatchToDone();
  EXPECT_EQ(events.size(), 3u * 6 + 2);
  EXPECT_EQ(eventsQueuedBehind, 0);
  EXPECT_EQ(eventsWithoutHandshake, 0);
}

}  // namespace
