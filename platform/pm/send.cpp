#include "platform/pm/send.h"

#include <atomic>
#include <thread>

#include "platform/pm/windows.h"

namespace pm {
namespace {

std::atomic<MessageQueue*> gQueue{nullptr};
std::atomic<bool> gQueueOpen{false};
// Posts under way: a post of another thread is still inside the queue for a moment after its
// message was taken, so the queue is freed only once none is left. A line of its own: the
// posting thread writes it, the window thread reads the queue words.
alignas(64) std::atomic<int> gPostsUnderWay{0};

}  // namespace

MessageQueue* Queue() { return gQueueOpen ? gQueue.load(std::memory_order_acquire) : nullptr; }
MessageQueue* QueueObject() { return gQueue.load(std::memory_order_acquire); }

void MakeQueue() { gQueue.store(new MessageQueue, std::memory_order_release); }

void EndQueue() {
  gQueueOpen = false;
  MessageQueue* queue = gQueue.exchange(nullptr);
  while (gPostsUnderWay.load() != 0) std::this_thread::yield();
  delete queue;
}

}  // namespace pm

using namespace pm;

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
