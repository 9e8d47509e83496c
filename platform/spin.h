// Spinning before sleeping: worth it only while the partner answers within the spin. A budget
// remembers how the last spins went, so that waits the partner keeps long cost little CPU.
#pragma once

#include <atomic>
#include <chrono>

namespace platform {

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Spins until ready() or for the time given; true when ready.
template <typename Ready>
bool SpinUntil(Ready ready, std::chrono::nanoseconds limit) {
  if (ready()) return true;
  if (limit <= std::chrono::nanoseconds::zero()) return false;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (unsigned i = 1;; ++i) {
    CpuRelax();
    if (ready()) return true;
    if ((i & 31) == 0 && std::chrono::steady_clock::now() >= end) return false;
  }
}

// The spin of one kind of wait: the whole length while the spins are answered; after one that
// was not, only a short probe, with the whole length tried again every few waits, so that a
// partner that keeps taking longer costs little CPU and one that speeds up again wins its
// spin back at once.
class SpinBudget {
 public:
  explicit constexpr SpinBudget(std::chrono::nanoseconds longest) : longest_(longest) {}

  template <typename Ready>
  bool spin(Ready ready) {
    const unsigned misses = misses_.load(std::memory_order_relaxed);
    const bool whole = misses < kForgiven || misses % kRetryEvery == 0;
    const bool answered = SpinUntil(ready, whole ? longest_ : kProbe);
    if (!answered || misses != 0) misses_.store(answered ? 0 : misses + 1, std::memory_order_relaxed);
    return answered;
  }

 private:
  static constexpr std::chrono::nanoseconds kProbe{500};
  static constexpr unsigned kRetryEvery = 8;
  // A partner that is late once, as when it reads a whole directory, keeps its spin.
  static constexpr unsigned kForgiven = 2;
  const std::chrono::nanoseconds longest_;
  std::atomic<unsigned> misses_{0};
};

}  // namespace platform
