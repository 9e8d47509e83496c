// The message queue of the user-interface thread. Posting is safe from any thread, takes no
// lock that the owner takes, and keeps each thread's order: a post pushes onto a lock-free
// inbox, which the owner moves into its own list before it looks at the messages. The owner
// sleeps in poll on an eventfd (and the backend's input descriptor), after a spin only where
// spinning pays, and a post writes the eventfd only when the owner sleeps.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "platform/pmwin.h"
#include "platform/kernel/spin.h"

namespace pm {

class MessageQueue {
 public:
  MessageQueue();
  ~MessageQueue();
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  // Any thread. False when the handle is not a live window (0 posts to the queue itself).
  bool post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

  // The owner's side, from here on.
  // The first queued message that passes the filter (hwnd 0 and range 0..0: any).
  bool take(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove);
  // Spins for a post about as long as a poster's step, where spinning pays.
  bool spinForPost();
  // Sleeps until a post, readable input or the time-out (-1: none); true when woken.
  bool sleep(int inputFd, int timeoutMs);
  // Whether the last sleep found the input readable (true before the first): asks once, so
  // that a loop spinning between posts does not ask the backend for input each time.
  bool inputWaiting();
  void wake();

  void addLive(HWND hwnd);
  void removeLive(HWND hwnd);

 private:
  struct Node {
    QMSG msg;
    Node* next;
  };
  Node* newNode();
  void recycle(Node* node);
  bool pending() const;
  void drainInbox();
  bool takeOnlyPost(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last);
  bool isLive(HWND hwnd);

  // What posters and the owner both touch lies on lines of its own, apart from the owner's
  // list, so that the owner's work does not take the posters' lines away from them.
  static constexpr size_t kLine = 64;
  // The inbox, newest first (the owner takes the whole chain at once), beside one node that
  // posts use whenever the owner has taken its last message: a paced sender's post and its
  // take move this one line between the two threads.
  struct alignas(kLine) Front {
    std::atomic<Node*> inbox{nullptr};
    std::atomic<bool> slotFree{true};
    Node slot;
  };
  static_assert(sizeof(Front) == kLine);
  Front front_;
  // Nodes the owner has finished with, for the posters to reuse when the front node is in use.
  alignas(kLine) std::array<std::atomic<Node*>, 4> spares_{};
  alignas(kLine) std::atomic<bool> sleeping_{false};
  int eventFd_;
  alignas(kLine) std::deque<QMSG> messages_;  // the owner's, in order
  bool inputReadable_ = true;
  // The longest spin: a poster that was just woken needs the scheduler before its step, and a
  // sleeping owner costs the poster a system call and itself tens of microseconds to wake.
  platform::SpinBudget spin_{std::chrono::microseconds(150)};
  alignas(kLine) std::mutex liveMutex_;
  std::unordered_set<HWND> live_;
};

}  // namespace pm
