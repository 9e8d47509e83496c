#include "platform/kernel/spin.h"

#include <sched.h>

namespace platform {
namespace {

thread_local bool tWokePartner = false;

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
