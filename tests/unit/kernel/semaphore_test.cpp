#include <gtest/gtest.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "platform/doscalls.h"
#include "support/waits.h"

namespace {

using Clock = std::chrono::steady_clock;

// Waits until every thread has published its id and sleeps on the semaphore; false after ten
// seconds.
bool AllSleepOn(const std::vector<std::atomic<pid_t>>& tids, const ULONG* sem) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  for (;;) {
    bool all = true;
    for (const auto& tid : tids) all = all && tid != 0 && SleepsOn(tid, sem);
    if (all) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(Semaphore, SetWaitsUntilClearedOnAnotherThread) {
  ULONG sem = 0;
  EXPECT_EQ(DosSemWait(&sem, SEM_IMMEDIATE_RETURN), NO_ERROR);  // clear: no wait
  DosSemSet(&sem);
  EXPECT_NE(sem, 0u);
  EXPECT_EQ(DosSemWait(&sem, SEM_IMMEDIATE_RETURN), ERROR_SEM_TIMEOUT);
  std::vector<std::atomic<pid_t>> waiter(1);
  waiter[0] = gettid();
  std::atomic<bool> cleared{false}, sawSleeping{false};
  std::thread clearer([&] {
    sawSleeping = AllSleepOn(waiter, &sem);
    cleared = true;
    DosSemClear(&sem);
  });
  EXPECT_EQ(DosSemWait(&sem, SEM_INDEFINITE_WAIT), NO_ERROR);
  EXPECT_TRUE(cleared);
  EXPECT_EQ(sem, 0u);
  clearer.join();
  EXPECT_TRUE(sawSleeping) << "the wait never went to sleep";
}

// The clear comes only once every waiter sleeps on the word without a time-out: a wake-up
// the clear loses is a waiter that never returns (the test wakes it itself in the end).
TEST(Semaphore, ClearWakesEveryWaiter) {
  ULONG sem = 0;
  DosSemSet(&sem);
  std::atomic<int> woken{0};
  std::vector<std::atomic<pid_t>> tids(3);
  std::vector<std::thread> waiters;
  for (auto& tid : tids) {
    waiters.emplace_back([&sem, &woken, &tid] {
      tid = gettid();
      if (DosSemWait(&sem, SEM_INDEFINITE_WAIT) == NO_ERROR) ++woken;
    });
  }
  EXPECT_TRUE(AllSleepOn(tids, &sem));
  DosSemClear(&sem);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (woken < 3 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(woken, 3);
  syscall(SYS_futex, &sem, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
  for (auto& t : waiters) t.join();
}

TEST(Semaphore, WaitTimesOut) {
  ULONG sem = 0;
  DosSemSet(&sem);
  auto start = Clock::now();
  EXPECT_EQ(DosSemWait(&sem, 50), ERROR_SEM_TIMEOUT);
  auto took = Clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(50));
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_NE(sem, 0u);  // a wait takes no ownership and changes nothing
  DosSemClear(&sem);
  EXPECT_EQ(DosSemWait(&sem, 50), NO_ERROR);
}

// The scan thread's hand-shake: set, hand over, wait; the other side clears.
TEST(Semaphore, HandshakeRoundTripsLoseNoWakeUp) {
  ULONG handshake = 0;
  std::atomic<int> posted{0};
  constexpr int kRounds = 20000;
  std::thread receiver([&] {
    for (int seen = 0; seen < kRounds;) {
      if (posted.load() > seen) {
        ++seen;
        DosSemClear(&handshake);
      } else {
        std::this_thread::yield();
      }
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    DosSemSet(&handshake);
    posted.fetch_add(1);
    ASSERT_EQ(DosSemWait(&handshake, 10000), NO_ERROR) << "round " << i;
  }
  receiver.join();
}

}  // namespace
