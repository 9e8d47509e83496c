#include <gtest/gtest.h>

#include <atomic>

#include "platform/doscalls.h"

namespace {

std::atomic<int> runs{0};
std::atomic<bool> afterExit{false};

void Body(void* arg) {
  ++*static_cast<std::atomic<int>*>(arg);
  DosExit(EXIT_THREAD, 0);
  afterExit = true;
}

TEST(Threads, EachStartJoinsThePreviousThread) {
  char stack[24000];
  std::atomic<int> count{0};
  for (int i = 0; i < 5; ++i) EXPECT_NE(_beginthread(Body, stack, sizeof stack, &count), -1);
  // The sixth start joins the fifth, so all five have run and ended by now.
  EXPECT_NE(_beginthread([](void*) {}, stack, sizeof stack, nullptr), -1);
  EXPECT_EQ(count, 5);
  EXPECT_FALSE(afterExit);
  EXPECT_EQ(_beginthread(nullptr, stack, sizeof stack, nullptr), -1);
}

}  // namespace

namespace {

TEST(Process, ExitEndsTheProcessWithItsCode) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(DosExit(EXIT_PROCESS, 7), testing::ExitedWithCode(7), "");
}

}  // namespace
