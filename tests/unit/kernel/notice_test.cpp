#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/kernel/fd.h"
#include "platform/kernel/notice.h"

namespace {

// Reads the descriptor until it would block, as the pass does after "maybe".
void Drain(int fd) {
  char buf[4096];
  while (::read(fd, buf, sizeof buf) > 0) {
  }
}

// What arrives before a question, from this thread or another, makes its answer "maybe"; more
// events between two questions than the ring holds are not lost either, and once everything is
// read the answers are "no" again.
TEST(ReadableNotice, EveryEventBeforeAQuestionIsSeen) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK | O_CLOEXEC), 0);
  kernel::UniqueFd readEnd(ends[0]), writeEnd(ends[1]);
  ASSERT_EQ(::write(writeEnd.get(), "x", 1), 1);
  kernel::ReadableNotice notice(readEnd.get());
  EXPECT_TRUE(notice.Maybe());  // readable already when it was made
  Drain(readEnd.get());
  for (int events : {1, 500}) {
    SCOPED_TRACE(events);
    EXPECT_FALSE(notice.Maybe());
    for (int i = 0; i < events; ++i) ASSERT_EQ(::write(writeEnd.get(), "x", 1), 1);
    EXPECT_TRUE(notice.Maybe());
    Drain(readEnd.get());
    // A poll made again after the ring ran out may answer "maybe" once more, then no longer.
    if (notice.Maybe()) Drain(readEnd.get());
  }
  std::thread([&] { EXPECT_EQ(::write(writeEnd.get(), "x", 1), 1); }).join();
  EXPECT_TRUE(notice.Maybe());
}

}  // namespace
