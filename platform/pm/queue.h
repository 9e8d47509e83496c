// The message queue of the user-interface thread. Posting is safe from any thread and keeps
// the order; the owner sleeps in poll on an eventfd (and the backend's input descriptor) only
// after a short spin, and a post writes the eventfd only when the owner sleeps.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "platform/pmwin.h"

namespace pm {

class MessageQueue {
 public:
  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // False when the handle is not a live window (0 posts to the queue itself).
  bool post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
  // The first queued message that passes the filter (hwnd 0 and range 0..0: any).
  bool take(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove);
  bool spinForPost(int microseconds) const;
  // Sleeps until a post, readable input or the time-out (-1: none); true when woken.
  bool sleep(int inputFd, int timeoutMs);
  void wake();

  void addLive(HWND hwnd);
  void removeLive(HWND hwnd);

 private:
  std::mutex mutex_;
  std::deque<QMSG> messages_;
  std::atomic<size_t> count_{0};
  bool sleeping_ = false;
  int eventFd_;
  std::unordered_set<HWND> live_;
};

MessageQueue* Queue();        // null unless the queue is open
MessageQueue* QueueObject();  // from WinInitialize to WinTerminate

}  // namespace pm
