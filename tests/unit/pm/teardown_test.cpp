// The queue ends while another thread posts to it, as a scan thread's last event can still be
// on its way when the program closes: the posts land or fail, and none touches a freed queue
// (the sanitizer builds see it).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/headless.h"

namespace testing_pm {
namespace {

TEST(QueueTeardown, PostsOfAnotherThreadWhileTheQueueEnds) {
  for (int round = 0; round < 200; ++round) {
    std::atomic<bool> posting{true};
    std::thread poster;
    {
      HeadlessPm pm;
      poster = std::thread([&posting] {
        while (posting) WinPostMsg(0, WM_USER, MPVOID, MPVOID);
      });
      QMSG msg;
      while (!WinPeekMsg(pm.hab(), &msg, 0, 0, 0, PM_NOREMOVE)) std::this_thread::yield();
    }
    posting = false;
    poster.join();
    EXPECT_FALSE(WinPostMsg(0, WM_USER, MPVOID, MPVOID)) << "no queue, no post";
  }
}

}  // namespace
}  // namespace testing_pm
