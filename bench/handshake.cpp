// The hand-shake of one paced scan event: a thread sends events as the walkers do (set, post,
// wait) to a window whose procedure clears the semaphore as the tool dialogs do. Prints the
// median and the minimum time of one round trip over several batches, in microseconds.
// Usage: handshake [EVENTS_PER_BATCH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/pmwin.h"
#include "scan/events.h"

namespace {

constexpr int kBatches = 9;
bool batchDone;

MRESULT ReceiverProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != UM_SCANEVENT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (SHORT1FROMMP(mp1) == SE_DONE) batchDone = true;
  else DosSemClear(&HandshakeSem);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int events = argc > 1 ? atoi(argv[1]) : 100000;
  if (events <= 0) {
    fprintf(stderr, "usage: %s [EVENTS_PER_BATCH]\n", argv[0]);
    return 2;
  }
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  WinRegisterClass(hab, "BenchReceiver", ReceiverProc, 0, 0);
  hwndScanClient = WinCreateWindow(HWND_OBJECT, "BenchReceiver", "", 0, 0, 0, 0, 0, NULLHANDLE,
                                   HWND_TOP, 1, nullptr, nullptr);
  std::vector<double> perEvent;
  for (int b = 0; b < kBatches; ++b) {
    batchDone = false;
    const auto start = std::chrono::steady_clock::now();
    std::thread sender([events] {
      for (int i = 0; i < events; ++i) SendScanEvent(SE_SEARCHING, MPVOID);
      WinPostMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(SE_DONE), MPVOID);
    });
    QMSG qmsg;
    while (!batchDone && WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    const auto took = std::chrono::steady_clock::now() - start;
    sender.join();
    perEvent.push_back(std::chrono::duration<double, std::micro>(took).count() / events);
  }
  std::sort(perEvent.begin(), perEvent.end());
  printf("%.3f %.3f\n", perEvent[perEvent.size() / 2], perEvent.front());
  WinDestroyWindow(hwndScanClient);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  return 0;
}
