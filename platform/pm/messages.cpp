// The message loop: WinGetMsg takes posted messages first, then input, then WM_PAINT for
// invalid windows; it shows the screen before it sleeps.
#include "platform/pm/messages.h"

#include <chrono>

#include "platform/display/backend.h"
#include "platform/pm/clock.h"
#include "platform/pm/input.h"
#include "platform/pm/repaint.h"
#include "platform/pm/send.h"
#include "platform/pm/system.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPassInterval{16};

std::chrono::steady_clock::time_point gLastPass{};

bool Filtered(HWND hwndFilter, USHORT first, USHORT last) { return hwndFilter || first || last; }

bool PaintPasses(HWND hwndFilter, USHORT first, USHORT last) {
  return !Filtered(hwndFilter, first, last) || (first <= WM_PAINT && WM_PAINT <= last);
}

// Input, then what window keys taken out of the input posted. False when there is none.
bool TakeInputOrItsPosts(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove) {
  MessageQueue* queue = Queue();
  if (!Filtered(hwndFilter, first, last) && TakeInput(msg)) {
    if (!remove) queue->post(msg.hwnd, msg.msg, msg.mp1, msg.mp2);
    return true;
  }
  return queue->take(msg, hwndFilter, first, last, remove);
}

// Posted, then (when the queue is empty) input, then paint. False when nothing is waiting.
bool TakeNext(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove) {
  MessageQueue* queue = Queue();
  if (!queue) return false;
  if (queue->take(msg, hwndFilter, first, last, remove)) return true;
  if (TakeInputOrItsPosts(msg, hwndFilter, first, last, remove)) return true;
  return PaintPasses(hwndFilter, first, last) && TakePaint(msg);
}

// How long the loop may sleep before the next frame is due: never while nothing waits to be
// painted or shown.
int FrameDelayMs() {
  State& s = S();
  if (!s.screenDirty && !AnyInvalid()) return -1;
  const auto due = gLastPass + kPassInterval;
  const auto now = Now();
  if (now >= due) return 0;
  return static_cast<int>(std::chrono::ceil<milliseconds>(due - now).count());
}

// Set while a frame's windows are being painted: WinGetMsg hands out their WM_PAINT one after
// the other, posts wait, and the screen is shown once all are done. So a window that changes
// many times between two frames is painted once, and every frame shows one state.
bool gPainting = false;

void EndFrame() {
  gPainting = false;
  PresentScreen(false);
  gLastPass = Now();
  S().lastRepaint = gLastPass;
}

}  // namespace

void ResetMessageLoop() {
  gPainting = false;
  gLastPass = {};
}

bool WaitForMessages(int timeoutMs) {
  MessageQueue* queue = Queue();
  if (!queue) return false;
  if (queue->spinForPost()) return true;
  return queue->sleep(display::CurrentBackend().inputFd(), timeoutMs);
}

}  // namespace pm

using namespace pm;

BOOL WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, USHORT first, USHORT last, USHORT fs) {
  if (!pqmsg) return FALSE;
  return TakeNext(*pqmsg, hwndFilter, first, last, (fs & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WinGetMsg(HAB, PQMSG pqmsg, HWND hwndFilter, USHORT first, USHORT last) {
  MessageQueue* queue = Queue();
  if (!pqmsg || !queue) return FALSE;
  for (;;) {
    if (gPainting) {
      if (PaintPasses(hwndFilter, first, last) && TakePaint(*pqmsg)) break;
      EndFrame();
    }
    if (queue->take(*pqmsg, hwndFilter, first, last, true)) break;
    // Once a frame interval, the first moment the queue is empty belongs to input and
    // painting, even while posts follow each other closely; in between, the queue spins for
    // the next post.
    if (Now() - gLastPass >= kPassInterval) {
      if (TakeInputOrItsPosts(*pqmsg, hwndFilter, first, last, true)) break;
      gPainting = true;
      continue;
    }
    if (queue->inputWaiting() && TakeInputOrItsPosts(*pqmsg, hwndFilter, first, last, true)) break;
    if (queue->spinForPost()) continue;
    queue->sleep(display::CurrentBackend().inputFd(), FrameDelayMs());
  }
  return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg) {
  if (!pqmsg) return 0;
  MRESULT result = WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
  // A key that the focus window did not use goes on to its owner, up to the frame or dialog.
  if (pqmsg->msg == WM_CHAR && !result) {
    HWND hwnd = pqmsg->hwnd;
    while (Window* w = Find(hwnd)) {
      if (w->parent == HWND_DESKTOP || w->parent == 0) break;
      HWND next = w->owner ? w->owner : w->parent;
      if (next == HWND_DESKTOP) break;
      hwnd = next;
      result = WinSendMsg(hwnd, WM_CHAR, pqmsg->mp1, pqmsg->mp2);
      if (result) break;
    }
  }
  return result;
}
