#include "platform/kernel/spin.h"

#include <sched.h>

#include <array>
#include <atomic>
#include <cstddef>

namespace platform {
namespace {

thread_local bool tWokePartner = false;

// The CPU (plus one; 0: none) each waiting thread was last seen on, one seat a thread while it
// lives. On one line: a seat changes only when its thread moves to another CPU.
constexpr size_t kSeats = 8;
struct alignas(64) Seats {
  std::array<std::atomic<int>, kSeats> cpu{};
  std::array<std::atomic<bool>, kSeats> taken{};
};
Seats gSeats;

// The calling thread's seat, given back when the thread ends; none when all are taken.
class Seat {
 public:
  Seat() {
    for (size_t i = 0; i < kSeats; ++i) {
      bool expected = false;
      if (gSeats.taken[i].compare_exchange_strong(expected, true, std::memory_order_acq_rel)) {
        index_ = static_cast<int>(i);
        return;
      }
    }
  }
  ~Seat() {
    if (index_ < 0) return;
    gSeats.cpu[index_].store(0, std::memory_order_relaxed);
    gSeats.taken[index_].store(false, std::memory_order_release);
  }
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;
  int index() const { return index_; }

 private:
  int index_ = -1;
};

// Rounds of CpuRelax per microsecond: the pause lasts a few cycles on some CPUs and well over
// a hundred on others.
double RoundsPerMicrosecond() {
  static const double rate = [] {
    constexpr uint32_t kRounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < kRounds; ++i) CpuRelax();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return kRounds / std::max(us, 0.001);
  }();
  return rate;
}

}  // namespace

bool SeveralCpus() {
  static const bool several = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return true;
    return CPU_COUNT(&set) > 1;
  }();
  return several;
}

bool PartnerOnThisCpu() {
  const int cpu = sched_getcpu();
  if (cpu < 0) return false;
  thread_local Seat seat;
  const int mine = seat.index();
  if (mine >= 0 && gSeats.cpu[mine].load(std::memory_order_relaxed) != cpu + 1) {
    gSeats.cpu[mine].store(cpu + 1, std::memory_order_relaxed);
  }
  for (size_t i = 0; i < kSeats; ++i) {
    if (static_cast<int>(i) != mine && gSeats.cpu[i].load(std::memory_order_relaxed) == cpu + 1) return true;
  }
  return false;
}

uint32_t RelaxRounds(std::chrono::nanoseconds span) {
  const double rounds = RoundsPerMicrosecond() * static_cast<double>(span.count()) / 1000.0;
  return static_cast<uint32_t>(std::min(rounds, 1e9));
}

void NoteWokePartner() { tWokePartner = true; }

bool TakeWokePartner() {
  const bool woke = tWokePartner;
  tWokePartner = false;
  return woke;
}

}  // namespace platform
