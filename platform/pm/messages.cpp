// Anchor block, queue and the message loop: WinGetMsg takes posted messages first, then input,
// then WM_PAINT for invalid windows; it shows the screen before it sleeps.
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/display/backend.h"
#include "platform/pm/clock.h"
#include "platform/pm/controls.h"
#include "platform/pm/core.h"
#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/queue.h"
#include "platform/pm/system.h"

namespace pm {
namespace {

using std::chrono::milliseconds;

std::atomic<MessageQueue*> gQueue{nullptr};
std::atomic<bool> gQueueOpen{false};
// Posts under way: a post of another thread is still inside the queue for a moment after its
// message was taken, so the queue is freed only once none is left. A line of its own: the
// posting thread writes it, the window thread reads the queue words.
alignas(64) std::atomic<int> gPostsUnderWay{0};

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

MessageQueue* Queue() { return gQueueOpen ? gQueue.load(std::memory_order_acquire) : nullptr; }
MessageQueue* QueueObject() { return gQueue.load(std::memory_order_acquire); }

bool WaitForMessages(int timeoutMs) {
  MessageQueue* queue = Queue();
  if (!queue) return false;
  if (queue->spinForPost()) return true;
  return queue->sleep(display::CurrentBackend().inputFd(), timeoutMs);
}

}  // namespace pm

using namespace pm;

HAB WinInitialize(USHORT) {
  State& s = S();
  if (s.initialized) return 1;
  s.initialized = true;
  gQueue.store(new MessageQueue, std::memory_order_release);
  display::Backend& backend = display::CurrentBackend();
  SetSystemMetrics(backend.metrics());
  look::Choose(backend.metrics().pixels);
  const bool pixels = SysMetrics().pixels;
  s.screen.resize(pixels ? 0 : backend.width(), pixels ? 0 : backend.height());
  s.pixelWidth = pixels ? backend.width() : 0;
  s.pixelHeight = pixels ? backend.height() : 0;
  s.surfaces.clear();
  s.shownSurfaces.clear();
  s.iconShown = nullptr;
  s.screenDirty = true;
  s.lastPresent = {};
  s.lastRepaint = Now();
  gPainting = false;
  gLastPass = {};
  s.pointer = SPTR_ARROW;
  ResetInput();
  RegisterFrameClasses();
  RegisterControlClasses();
  CreateRoots();
  return 1;
}

BOOL WinTerminate(HAB) {
  State& s = S();
  if (!s.initialized) return FALSE;
  std::vector<HWND> tops = Desktop().children;
  for (HWND hwnd : tops) WinDestroyWindow(hwnd);
  if (SysMetrics().pixels) display::CurrentBackend().showSurfaces({});
  s.surfaces.clear();
  s.shownSurfaces.clear();
  s.iconShown = nullptr;
  if (Window* object = Find(HWND_OBJECT)) {
    std::vector<HWND> objects = object->children;
    for (HWND hwnd : objects) WinDestroyWindow(hwnd);
  }
  gQueueOpen = false;
  MessageQueue* queue = gQueue.exchange(nullptr);
  while (gPostsUnderWay.load() != 0) std::this_thread::yield();
  delete queue;
  s.recent.fill(nullptr);
  s.windows.clear();
  s.invalidCount = 0;
  ++s.treeVersion;
  s.classes.clear();
  s.focus = s.active = s.capture = 0;
  s.initialized = false;
  return TRUE;
}

HMQ WinCreateMsgQueue(HAB, SHORT) {
  if (!S().initialized) return 0;
  gQueueOpen = true;
  return 1;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  if (hmq != 1 || !gQueueOpen) return FALSE;
  gQueueOpen = false;
  return TRUE;
}

BOOL WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  gPostsUnderWay.fetch_add(1);
  MessageQueue* queue = Queue();
  const bool posted = queue && queue->post(hwnd, msg, mp1, mp2);
  gPostsUnderWay.fetch_sub(1);
  return posted;
}

MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  PFNWP proc = w->proc;
  ++S().dispatchDepth;
  MRESULT result = proc(hwnd, msg, mp1, mp2);
  --S().dispatchDepth;
  return result;
}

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
