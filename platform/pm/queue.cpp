/*
 * Carries messages from posting threads to the one thread that owns the queue. A post takes a
 * node, links it at the head of the inbox and wakes the owner if it sleeps; the owner's take turns
 * the chain round into its list and searches that by filter. Used nodes go back to the posters
 * through one built-in slot and a few spares, so steady traffic needs no allocation. Handles must
 * be registered as live before messages can be posted to them, and a count of removals tells
 * posting threads when what they remember of a handle is stale.
 */
#include "platform/pm/queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "platform/pm/clock.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

// Both bounds are included, so first equal to last picks one message number. A window filter
// passes over messages posted to the queue itself.
bool Matches(const QMSG& msg, HWND hwndFilter, USHORT first, USHORT last) {
  if (hwndFilter && msg.hwnd != hwndFilter) return false;
  if (first == 0 && last == 0) return true;
  return msg.msg >= first && msg.msg <= last;
}

// Windows removed from any queue, and queues ended: a poster's memory of a live window holds
// only while this has not changed.
std::atomic<uint64_t> liveRemovals{0};

}  // namespace

// Non-blocking, so that reading or writing the counter cannot hold up a thread.
MessageQueue::MessageQueue() : eventFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

MessageQueue::~MessageQueue() {
  for (Node* node = front_.inbox.exchange(nullptr); node != nullptr;) {
    Node* next = node->next;
    // The slot is a member of the queue, not a heap node, and must not be deleted.
    if (node != &front_.slot) delete node;
    node = next;
  }
  for (auto& spare : spares_) delete spare.exchange(nullptr);
  if (eventFd_ >= 0) close(eventFd_);
  // A later queue may get this one's address; the new count keeps a thread from taking its memory
  // of this queue for that one.
  liveRemovals.fetch_add(1, std::memory_order_acq_rel);
}

MessageQueue::Node* MessageQueue::newNode() {
  // The plain load comes first so that a slot in use is not written to. The acquire pairs with the
  // release in recycle: the owner is done with the node before a poster fills it.
  if (front_.slotFree.load(std::memory_order_relaxed) &&
      front_.slotFree.exchange(false, std::memory_order_acquire)) {
    return &front_.slot;
  }
  for (auto& spare : spares_) {
    if (spare.load(std::memory_order_relaxed) == nullptr) continue;
    if (Node* node = spare.exchange(nullptr, std::memory_order_acquire)) return node;
  }
  return new Node;
}

void MessageQueue::recycle(Node* node) {
  if (node == &front_.slot) {
    front_.slotFree.store(true, std::memory_order_release);
    return;
  }
  // A node goes into the first empty place and is deleted if all are full.
  for (auto& spare : spares_) {
    if (spare.load(std::memory_order_relaxed) != nullptr) continue;
    node = spare.exchange(node, std::memory_order_acq_rel);
    if (node == nullptr) return;
  }
  delete node;
}

// A poster names the same window again and again: once seen live it is not looked up again
// until some window is removed.
bool MessageQueue::isLive(HWND hwnd) {
  thread_local struct {
    const MessageQueue* queue;
    HWND hwnd;
    uint64_t removals;
  } seen{nullptr, NULLHANDLE, 0};
  if (seen.queue == this && seen.hwnd == hwnd && seen.removals == liveRemovals.load(std::memory_order_acquire)) {
    return true;
  }
  std::lock_guard lock(liveMutex_);
  if (!live_.count(hwnd)) return false;
  // The count is read under the lock that removeLive holds while it erases and counts, so it
  // cannot include a removal that the lookup missed.
  seen = {this, hwnd, liveRemovals.load(std::memory_order_relaxed)};
  return true;
}

bool MessageQueue::post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (hwnd != NULLHANDLE && !isLive(hwnd)) return false;
  Node* node = newNode();
  node->msg = QMSG{hwnd, msg, mp1, mp2, MsTime(), POINTL{0, 0}};
  node->next = front_.inbox.load(std::memory_order_relaxed);
  // A failed exchange puts the present head into node->next, so the loop needs no body.
  while (!front_.inbox.compare_exchange_weak(node->next, node, std::memory_order_seq_cst,
                                       std::memory_order_relaxed)) {
  }
  // Pairs with sleep(): either the owner sees the message or this post sees it sleeping.
  if (sleeping_.load(std::memory_order_seq_cst)) {
    wake();
    platform::NoteWokePartner();
  }
  return true;
}

// Posts 1, 2, 3 lie in the inbox as 3, 2, 1; turning the chain round first appends them in the
// order they were posted.
void MessageQueue::drainInbox() {
  Node* node = front_.inbox.exchange(nullptr, std::memory_order_acquire);
  Node* oldest = nullptr;
  while (node != nullptr) {
    Node* next = node->next;
    node->next = oldest;
    oldest = node;
    node = next;
  }
  while (oldest != nullptr) {
    // Read before the node is recycled, since a poster may then reuse it at once.
    Node* next = oldest->next;
    messages_.push_back(oldest->msg);
    recycle(oldest);
    oldest = next;
  }
}

// A paced sender keeps one message in the queue at a time: that one goes straight from the
// inbox to the caller, without passing through the owner's list.
bool MessageQueue::takeOnlyPost(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last) {
  // Not null: take saw the inbox filled, and only the owner empties it.
  Node* node = front_.inbox.load(std::memory_order_acquire);
  if (node->next != nullptr || !Matches(node->msg, hwndFilter, first, last)) return false;
  Node* expected = node;
  // Fails when another post has come in since; the caller then drains both in order.
  if (!front_.inbox.compare_exchange_strong(expected, nullptr, std::memory_order_acquire, std::memory_order_relaxed)) {
    return false;
  }
  msg = node->msg;
  recycle(node);
  return true;
}

bool MessageQueue::pending() const {
  return !messages_.empty() || front_.inbox.load(std::memory_order_acquire) != nullptr;
}

bool MessageQueue::take(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove) {
  if (front_.inbox.load(std::memory_order_relaxed) != nullptr) {
    // Only with an empty list, or the new post would overtake older messages. A message that is
    // only looked at has to go into the list to stay queued.
    if (messages_.empty() && remove && takeOnlyPost(msg, hwndFilter, first, last)) return true;
    drainInbox();
  }
  for (auto it = messages_.begin(); it != messages_.end(); ++it) {
    // Messages that do not match keep their places for a later call.
    if (!Matches(*it, hwndFilter, first, last)) continue;
    msg = *it;
    if (remove) messages_.erase(it);
    return true;
  }
  return false;
}

bool MessageQueue::spinForPost() {
  return spin_.spin([this] { return pending(); });
}

bool MessageQueue::sleep(int inputFd, int timeoutMs) {
  // Set before the last look at the queue: the other way round, a post between the two would be
  // neither seen nor followed by a wake.
  sleeping_.store(true, std::memory_order_seq_cst);
  if (pending()) {
    sleeping_.store(false, std::memory_order_relaxed);
    return true;
  }
  pollfd fds[2] = {{eventFd_, POLLIN, 0}, {inputFd, POLLIN, 0}};
  const int n = poll(fds, inputFd >= 0 ? 2 : 1, timeoutMs);
  sleeping_.store(false, std::memory_order_relaxed);
  inputReadable_ = n > 0 && inputFd >= 0 && fds[1].revents != 0;
  // One read sets the counter back to 0, however many wakes it holds; left unread, it would make
  // the next poll return at once.
  if (n > 0 && (fds[0].revents & POLLIN)) {
    uint64_t drained;
    (void)!read(eventFd_, &drained, sizeof drained);
  }
  return n > 0;
}

bool MessageQueue::inputWaiting() {
  const bool readable = inputReadable_;
  inputReadable_ = false;
  return readable;
}

void MessageQueue::wake() {
  const uint64_t one = 1;
  (void)!write(eventFd_, &one, sizeof one);
}

// The removal count need not change here, because isLive remembers only handles it found, not
// those it missed.
void MessageQueue::addLive(HWND hwnd) {
  std::lock_guard lock(liveMutex_);
  live_.insert(hwnd);
}

void MessageQueue::removeLive(HWND hwnd) {
  std::lock_guard lock(liveMutex_);
  live_.erase(hwnd);
  liveRemovals.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace pm
