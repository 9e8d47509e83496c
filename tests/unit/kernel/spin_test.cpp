#include "platform/kernel/spin.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace {

std::vector<int> AllowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

bool HoldTo(int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return pthread_setaffinity_np(pthread_self(), sizeof set, &set) == 0;
}

// Whether a new thread held to the CPU sees another waiting thread there.
bool SeenFrom(int cpu) {
  bool seen = false;
  std::thread([&] { seen = HoldTo(cpu) && platform::PartnerOnThisCpu(); }).join();
  return seen;
}

// The test's own thread waits on the first CPU; a thread that has ended leaves no trace.
TEST(Spin, SeesAWaitingThreadOnlyOnItsOwnCpu) {
  const std::vector<int> cpus = AllowedCpus();
  if (cpus.size() < 2) GTEST_SKIP() << "the process may use one CPU only";
  cpu_set_t saved;
  ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
  ASSERT_TRUE(HoldTo(cpus[0]));
  EXPECT_FALSE(platform::PartnerOnThisCpu());

  EXPECT_TRUE(SeenFrom(cpus[0]));
  EXPECT_FALSE(SeenFrom(cpus[1]));
  // The thread that shared this CPU has ended and given its seat back.
  EXPECT_FALSE(platform::PartnerOnThisCpu());

  // Once this thread has moved, its old CPU is free and its new one taken.
  ASSERT_TRUE(HoldTo(cpus[1]));
  EXPECT_FALSE(platform::PartnerOnThisCpu());
  EXPECT_FALSE(SeenFrom(cpus[0]));
  EXPECT_TRUE(SeenFrom(cpus[1]));
  ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof saved, &saved), 0);
}

}  // namespace
