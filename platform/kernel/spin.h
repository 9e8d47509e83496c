// Spinning before sleeping: worth it only while the partner runs on another CPU and answers
// within about one of its steps. A budget learns how long that step is, counted in rounds of
// the CPU's pause (measured against the clock once, never read inside the loop); it never
// spins when the process may use one CPU only, and only now and then while another waiting
// thread was last seen on the waiter's own CPU.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform {

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Whether the affinity mask the process started with holds more than one CPU.
bool SeveralCpus();
// Notes the CPU the calling thread runs on, and tells whether another thread that waits with a
// budget was last seen there: then it can run only once the caller stops, and a spin would
// keep it waiting out the caller's time slice. The scheduler moves two such threads onto one
// CPU when the others are busy.
bool PartnerOnThisCpu();
// Rounds of CpuRelax that last about the time given.
uint32_t RelaxRounds(std::chrono::nanoseconds span);

// A thread that has just woken its partner from a sleep: the partner needs the scheduler, not
// just its step, before it answers. The next wait of this thread takes it into account.
void NoteWokePartner();
bool TakeWokePartner();

// The spin of one kind of wait. Spins about one partner's step: twice the rounds of the
// longest recently answered spin (a walk's partner takes a whole directory read now and then,
// and a sleep there costs a wake-up per directory), never past the longest, and never less
// than a sleep and its wake-up cost the two threads anyway. A partner this thread has just
// woken is learnt apart, as it first needs the scheduler; it starts with the longest. After
// waits that were not answered, only a short probe, with the whole length tried again every
// few waits, so that a partner that keeps taking longer (or cannot run) costs little CPU and
// one that speeds up wins its spin back. On a line of its own: both lanes are written often.
class alignas(64) SpinBudget {
 public:
  explicit SpinBudget(std::chrono::nanoseconds longest) : longest_(longest) {}

  template <typename Ready>
  bool spin(Ready ready) {
    const bool woke = TakeWokePartner();
    Lane& lane = woke ? woken_ : running_;
    if (ready()) return true;
    if (!SeveralCpus()) return false;
    // Beside its partner a waiter sleeps, but now and then it spins all the same: the
    // partner then waits beside a running thread, which is what lets the scheduler move it
    // to another CPU that has room.
    if (PartnerOnThisCpu() && together_.fetch_add(1, std::memory_order_relaxed) % kSpinTogetherEvery != 0) {
      return false;
    }
    const uint32_t longest = longestRounds();
    const unsigned misses = lane.misses.load(std::memory_order_relaxed);
    const bool whole = misses < kForgiven || misses % kRetryEvery == 0;
    uint32_t step = lane.step.load(std::memory_order_relaxed);
    if (step == 0) step = woke ? longest : ShortestRounds();
    const uint32_t limit = whole ? std::clamp(2 * step, ShortestRounds(), longest) : ProbeRounds();
    for (uint32_t i = 1; i <= limit; ++i) {
      CpuRelax();
      if (ready()) {
        const uint32_t kept = std::max(i, step - step / kForgetting);
        if (kept != step) lane.step.store(kept, std::memory_order_relaxed);
        if (misses != 0) lane.misses.store(0, std::memory_order_relaxed);
        return true;
      }
    }
    // A partner slower than it was gets a longer spin next time.
    if (whole) lane.step.store(std::min(longest, 2 * step), std::memory_order_relaxed);
    lane.misses.store(misses + 1, std::memory_order_relaxed);
    return false;
  }

 private:
  struct Lane {
    std::atomic<uint32_t> step{0};  // 0 until the first spin
    std::atomic<unsigned> misses{0};
  };

  uint32_t longestRounds() {
    uint32_t rounds = longestRounds_.load(std::memory_order_relaxed);
    if (rounds == 0) {
      rounds = std::max<uint32_t>(1, RelaxRounds(longest_));
      longestRounds_.store(rounds, std::memory_order_relaxed);
    }
    return rounds;
  }
  static uint32_t ShortestRounds() {
    static const uint32_t rounds = std::max<uint32_t>(1, RelaxRounds(std::chrono::microseconds(5)));
    return rounds;
  }
  static uint32_t ProbeRounds() {
    static const uint32_t rounds = std::max<uint32_t>(1, RelaxRounds(std::chrono::nanoseconds(500)));
    return rounds;
  }

  static constexpr unsigned kRetryEvery = 8;
  static constexpr unsigned kSpinTogetherEvery = 64;
  // A long step is forgotten slowly: by a fraction of this many parts at each answered spin.
  static constexpr uint32_t kForgetting = 512;
  // A partner that is late once, as when it reads a whole directory, keeps its spin.
  static constexpr unsigned kForgiven = 2;
  const std::chrono::nanoseconds longest_;
  std::atomic<uint32_t> longestRounds_{0};
  Lane running_;
  Lane woken_;
  std::atomic<unsigned> together_{0};  // waits that found the partner on this CPU
};

}  // namespace platform
