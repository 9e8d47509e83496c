#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/doscalls.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(Semaphore, SetWaitsUntilClearedOnAnotherThread) {
  ULONG sem = 0;
  EXPECT_EQ(DosSemWait(&sem, SEM_IMMEDIATE_RETURN), NO_ERROR);  // clear: no wait
  DosSemSet(&sem);
  EXPECT_NE(sem, 0u);
  EXPECT_EQ(DosSemWait(&sem, SEM_IMMEDIATE_RETURN), ERROR_SEM_TIMEOUT);
  std::atomic<bool> cleared{false};
  std::thread clearer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    cleared = true;
    DosSemClear(&sem);
  });
  EXPECT_EQ(DosSemWait(&sem, SEM_INDEFINITE_WAIT), NO_ERROR);
  EXPECT_TRUE(cleared);
  EXPECT_EQ(sem, 0u);
  clearer.join();
}

TEST(Semaphore, ClearWakesEveryWaiter) {
  ULONG sem = 0;
  DosSemSet(&sem);
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      if (DosSemWait(&sem, 5000) == NO_ERROR) ++woken;
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  DosSemClear(&sem);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woken, 3);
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
