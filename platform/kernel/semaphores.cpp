// RAM semaphores on the caller's 32-bit word: bit 0 is the semaphore, bit 1 says that a
// waiter sleeps on the futex, so that a clear nobody waits for costs no system call.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>

#include "platform/doscalls.h"
#include "platform/kernel/spin.h"

namespace {

constexpr uint32_t kSet = 1;
constexpr uint32_t kSleepers = 2;
// A hand-shake partner usually answers within a microsecond or two, and a futex sleep and
// wake-up cost more than that on both sides: spin first, where spinning pays.
platform::SpinBudget gSpin{std::chrono::microseconds(50)};

using Clock = std::chrono::steady_clock;

std::atomic_ref<uint32_t> Word(HSEM hsem) { return std::atomic_ref<uint32_t>(*static_cast<uint32_t*>(hsem)); }

void FutexWait(uint32_t* word, uint32_t expected, const struct timespec* timeout) {
  ::syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, timeout, nullptr, 0);
}

void FutexWakeAll(uint32_t* word) {
  ::syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

}  // namespace

USHORT DosSemSet(HSEM hsem) {
  if (!hsem) return ERROR_INVALID_HANDLE;
  Word(hsem).fetch_or(kSet, std::memory_order_acq_rel);
  return NO_ERROR;
}

USHORT DosSemClear(HSEM hsem) {
  if (!hsem) return ERROR_INVALID_HANDLE;
  if (Word(hsem).exchange(0, std::memory_order_acq_rel) & kSleepers) {
    FutexWakeAll(static_cast<uint32_t*>(hsem));
    platform::NoteWokePartner();
  }
  return NO_ERROR;
}

USHORT DosSemWait(HSEM hsem, LONG lTimeOut) {
  if (!hsem) return ERROR_INVALID_HANDLE;
  auto word = Word(hsem);
  if (word.load(std::memory_order_acquire) == 0) return NO_ERROR;
  if (lTimeOut == 0) return ERROR_SEM_TIMEOUT;

  const bool forever = lTimeOut < 0;
  const auto deadline = forever ? Clock::time_point() : Clock::now() + std::chrono::milliseconds(lTimeOut);
  if (gSpin.spin([&] { return word.load(std::memory_order_acquire) == 0; })) return NO_ERROR;
  for (;;) {
    uint32_t v = word.load(std::memory_order_acquire);
    if (v == 0) return NO_ERROR;
    if (!(v & kSleepers) && !word.compare_exchange_weak(v, v | kSleepers, std::memory_order_acq_rel)) {
      continue;
    }
    struct timespec ts;
    const struct timespec* timeout = nullptr;
    if (!forever) {
      auto left = deadline - Clock::now();
      if (left <= Clock::duration::zero()) return ERROR_SEM_TIMEOUT;
      auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
      ts.tv_sec = static_cast<time_t>(ns / 1000000000);
      ts.tv_nsec = static_cast<long>(ns % 1000000000);
      timeout = &ts;
    }
    FutexWait(static_cast<uint32_t*>(hsem), v | kSleepers, timeout);
  }
}
