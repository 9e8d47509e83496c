// Spinning before sleeping: worth it only while the partner answers within the spin. A budget
// remembers how the last spins went, so that a wait the partner keeps long costs no CPU.
#pragma once

#include <algorithm>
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

// The spin of one kind of wait: the full length after spins that were answered, halved after
// each one that was not, down to a short probe.
class SpinBudget {
 public:
  explicit constexpr SpinBudget(std::chrono::nanoseconds full) : full_(full.count()), now_(full.count()) {}

  template <typename Ready>
  bool spin(Ready ready) {
    const long long budget = now_.load(std::memory_order_relaxed);
    const bool answered = SpinUntil(ready, std::chrono::nanoseconds(budget));
    const long long next = answered ? full_ : std::max(kProbe, budget / 2);
    if (next != budget) now_.store(next, std::memory_order_relaxed);
    return answered;
  }

 private:
  static constexpr long long kProbe = 500;
  const long long full_;
  std::atomic<long long> now_;
};

}  // namespace platform
