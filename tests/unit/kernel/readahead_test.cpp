// The read-ahead pool takes only the cores the process may run on, beyond the two that the walk
// and the dialog's thread keep.
#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

#include "platform/kernel/readahead.h"

namespace {

// The pool's size as a thread that may run on the first n of the cores allowed here sees it.
unsigned ThreadsOnCores(const std::vector<int>& allowed, size_t n, bool slow = false) {
  unsigned threads = 99;
  std::thread([&] {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (size_t i = 0; i < n; ++i) CPU_SET(allowed[i], &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0) threads = kernel::ReadAheadThreads(slow);
  }).join();
  return threads;
}

TEST(ReadAhead, SizedToTheCoresThisProcessMayUse) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) allowed.push_back(cpu);
  }
  struct Case {
    size_t cores;
    unsigned threads;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 2}, {10, 8}, {16, 8}};
  for (const Case& c : cases) {
    if (c.cores > allowed.size()) continue;
    EXPECT_EQ(ThreadsOnCores(allowed, c.cores), c.threads) << c.cores << " cores";
    // A slow drive's calls mostly wait: the pool keeps enough of them in flight on any core.
    EXPECT_EQ(ThreadsOnCores(allowed, c.cores, true), 64u) << c.cores << " cores, slow drive";
  }
}

}  // namespace
