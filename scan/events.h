// Scan events: what the scan thread tells the tool dialog, the hand-shake that paces it, and
// the cancel sequence.
#pragma once

#include <atomic>

#include "platform/pmwin.h"

#define UM_SCANEVENT (WM_USER + 1)

// Event codes (low word of mp1).
enum : USHORT {
  SE_SEARCHING = 1,  // text: a directory reached; null after an allocation failure
  SE_DONE = 2,       // the scan thread has finished its plan
  SE_FOUND = 3,      // text: a file's full name
  SE_DELETING = 4,   // text: a file about to be deleted (sent, not posted)
  SE_EXAMINING = 5,  // text: a file about to be read
  SE_SUBDIR = 6,     // a directory below the start directory
  SE_TOPFILE = 7,    // 64-bit size of a file of the start directory
  SE_SUBFILE = 8,    // 64-bit size of a file below the start directory
};

// RAM semaphores: set while a paced event waits for the dialog; set by the cancel sequence
// until the scan thread ends.
extern ULONG HandshakeSem;
extern ULONG ScanFinishedSem;

// The tool dialog that started the current scan; every event goes there.
extern HWND hwndScanClient;

// Scan threads started by StartScanThread, and those that have reached their end (each adds
// one as its last act before clearing ScanFinishedSem). Equal when no scan thread runs; the
// cancel sequence waits for that.
extern int scanThreadsStarted;
extern std::atomic<int> scanThreadsEnded;

// 1 while a scan may go on; read at every list take on the scan thread.
extern std::atomic<USHORT> continueScan;
// 1 while a scan thread runs for the open tool dialog; user-interface thread only.
extern USHORT scanRunning;

// Posts one paced event to hwndScanClient and waits until the dialog has handled it.
VOID SendScanEvent(USHORT usCode, MPARAM mp2);
// Sends pszText as a paced event in a new block of cbBlock bytes (at least its length + 1).
// When the block cannot be had the allocator has reported it; nothing is sent and 0 returned.
USHORT SendScanText(USHORT usCode, PCSZ pszText, ULONG cbBlock);

// The cancel sequence of a tool dialog's Cancel: returns once the scan thread has ended,
// also when it had ended before the cancel began.
VOID CancelScan(VOID);
