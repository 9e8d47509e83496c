#include "scan/events.h"

#include <cstring>

#include "scan/enumerate.h"

// Both threads write the hand-shake's word for every event: a line of its own keeps the other
// flags' readers off it.
alignas(64) ULONG HandshakeSem;
alignas(64) ULONG ScanFinishedSem;
std::atomic<USHORT> continueScan;
HWND hwndScanClient;
int scanThreadsStarted;
std::atomic<int> scanThreadsEnded;
USHORT scanRunning;

VOID SendScanEvent(USHORT usCode, MPARAM mp2) {
  // Set before the post, so that a dialog handling the event at once cannot clear it first.
  DosSemSet(&HandshakeSem);
  WinPostMsg(hwndScanClient, UM_SCANEVENT, MPFROMSHORT(usCode), mp2);
  DosSemWait(&HandshakeSem, SEM_INDEFINITE_WAIT);
}

USHORT SendScanText(USHORT usCode, PCSZ pszText, ULONG cbBlock) {
  PSZ pszBlock = (PSZ)ScanAlloc(hwndScanClient, cbBlock);
  if (!pszBlock) return 0;
  strcpy(pszBlock, pszText);
  SendScanEvent(usCode, MPFROMP(pszBlock));
  return 1;
}

VOID CancelScan(VOID) {
  if (!scanRunning) return;
  DosSemSet(&ScanFinishedSem);
  continueScan = 0;
  for (;;) {
    if (scanThreadsEnded == scanThreadsStarted) {
      // The thread may have ended before the semaphore was set: nobody else would clear it.
      DosSemClear(&ScanFinishedSem);
      break;
    }
    if (DosSemWait(&ScanFinishedSem, 50) == 0) break;
    if (DosSemWait(&HandshakeSem, SEM_IMMEDIATE_RETURN) != 0) DosSemClear(&HandshakeSem);
  }
  scanRunning = 0;
}
