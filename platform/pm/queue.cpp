#include "platform/pm/queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>

#include "platform/pm/core.h"

namespace pm {
namespace {

bool Matches(const QMSG& msg, HWND hwndFilter, USHORT first, USHORT last) {
  if (hwndFilter && msg.hwnd != hwndFilter) return false;
  if (first == 0 && last == 0) return true;
  return msg.msg >= first && msg.msg <= last;
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

MessageQueue::MessageQueue() : eventFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

MessageQueue::~MessageQueue() {
  if (eventFd_ >= 0) close(eventFd_);
}

bool MessageQueue::post(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  bool wakeOwner;
  {
    std::lock_guard lock(mutex_);
    if (hwnd != NULLHANDLE && !live_.count(hwnd)) return false;
    messages_.push_back(QMSG{hwnd, msg, mp1, mp2, MsTime(), POINTL{0, 0}});
    count_.store(messages_.size(), std::memory_order_release);
    wakeOwner = sleeping_;
  }
  if (wakeOwner) wake();
  return true;
}

bool MessageQueue::take(QMSG& msg, HWND hwndFilter, USHORT first, USHORT last, bool remove) {
  if (count_.load(std::memory_order_acquire) == 0) return false;
  std::lock_guard lock(mutex_);
  for (auto it = messages_.begin(); it != messages_.end(); ++it) {
    if (!Matches(*it, hwndFilter, first, last)) continue;
    msg = *it;
    if (remove) {
      messages_.erase(it);
      count_.store(messages_.size(), std::memory_order_release);
    }
    return true;
  }
  return false;
}

bool MessageQueue::spinForPost(int microseconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
  for (int i = 0;; ++i) {
    if (count_.load(std::memory_order_acquire) != 0) return true;
    CpuRelax();
    if ((i & 63) == 63 && std::chrono::steady_clock::now() >= end) return false;
  }
}

bool MessageQueue::sleep(int inputFd, int timeoutMs) {
  {
    std::lock_guard lock(mutex_);
    if (!messages_.empty()) return true;
    sleeping_ = true;
  }
  pollfd fds[2] = {{eventFd_, POLLIN, 0}, {inputFd, POLLIN, 0}};
  const int n = poll(fds, inputFd >= 0 ? 2 : 1, timeoutMs);
  std::lock_guard lock(mutex_);
  sleeping_ = false;
  uint64_t drained;
  (void)!read(eventFd_, &drained, sizeof drained);
  return n > 0;
}

void MessageQueue::wake() {
  const uint64_t one = 1;
  (void)!write(eventFd_, &one, sizeof one);
}

void MessageQueue::addLive(HWND hwnd) {
  std::lock_guard lock(mutex_);
  live_.insert(hwnd);
}

void MessageQueue::removeLive(HWND hwnd) {
  std::lock_guard lock(mutex_);
  live_.erase(hwnd);
}

}  // namespace pm
