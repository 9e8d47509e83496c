/*
 * Gives out the time from the steady clock, or from a test counter while UseTestClock has it on.
 * Now and CoarseNow both check that switch first, so they agree on the clock in use, while MsTime
 * counts real time in either mode.
 */
#include "platform/pm/clock.h"

#include <time.h>

#include <atomic>

namespace pm {
namespace {

using std::chrono::milliseconds;

const auto gStart = std::chrono::steady_clock::now();

std::atomic<bool> gTestClock{false};
std::atomic<std::chrono::steady_clock::rep> gTestNow{0}, gTestTick{0};

}  // namespace

std::chrono::steady_clock::time_point Now() {
  if (!gTestClock.load(std::memory_order_acquire)) return std::chrono::steady_clock::now();
  // Answers the value before the tick is added, so the first reading after UseTestClock(true) is
  // the starting time itself.
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(gTestNow.fetch_add(gTestTick)));
}

std::chrono::steady_clock::time_point CoarseNow() {
  if (gTestClock.load(std::memory_order_acquire)) return Now();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
  return std::chrono::steady_clock::time_point(std::chrono::seconds(ts.tv_sec) +
                                               std::chrono::nanoseconds(ts.tv_nsec));
}

void UseTestClock(bool use, milliseconds tick) {
  gTestNow = std::chrono::steady_clock::now().time_since_epoch().count();
  gTestTick = std::chrono::duration_cast<std::chrono::steady_clock::duration>(tick).count();
  // Stored last with release, so a reader that sees the switch on also sees the new time and tick.
  gTestClock.store(use, std::memory_order_release);
}

void AdvanceTestClock(milliseconds by) {
  gTestNow += std::chrono::duration_cast<std::chrono::steady_clock::duration>(by).count();
}

ULONG MsTime() {
  return static_cast<ULONG>(
      std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - gStart).count());
}

}  // namespace pm
