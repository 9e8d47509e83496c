// Message semantics: order of posted and sent messages, WM_PAINT, WM_QUIT, other threads,
// destroyed handles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "unit/pm/renditions.h"
#include "unit/pm/recorder.h"

namespace testing_pm {
namespace {

// Message order does not depend on the rendition: every rule is checked in cells and in pixels.
template <class Pm>
class MessagesTest : public ::testing::Test {
 protected:
  // pm is built before SetUp runs and destroyed after TearDown, so this call also clears what was
  // logged while the last one went away and this one was made.
  void SetUp() override { ResetLog(); }
  void TearDown() override { ResetLog(); }
  Pm pm;
};
TYPED_TEST_SUITE(MessagesTest, Renditions, RenditionName);

TYPED_TEST(MessagesTest, PostsOfSeveralThreadsArriveEachInItsOrderNoneLost) {
  const HWND hwnd = MakeRecorder();
  constexpr int kThreads = 4, kCount = 20000;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // mp1 carries the number of the sender and mp2 its running count, so the receiver can check
    // each sender's order by itself. Nothing is asserted about the order between threads.
    posters.emplace_back([hwnd, t] {
      for (int i = 0; i < kCount; ++i) WinPostMsg(hwnd, WM_USER + 1, MPFROMLONG(t), MPFROMLONG(i));
    });
  }
  // The window thread posts to itself meanwhile, as window keys do.
  std::vector<int> next(kThreads + 1, 0);
  QMSG msg;
  int received = 0, selfPosted = 0;
  // Ends after (4 + 1) * 20000 = 100000 counted messages. A post lost in the middle shows as a gap
  // in its sender's numbers.
  while (received < (kThreads + 1) * kCount && WinGetMsg(this->pm.hab(), &msg, 0, 0, 0)) {
    // The window's other messages share the queue and must not be counted.
    if (msg.msg != WM_USER + 1) continue;
    // Slots 0 to 3 belong to the posters and slot 4 to the window thread itself.
    const auto from = static_cast<size_t>(LONGFROMMP(msg.mp1));
    ASSERT_LE(from, static_cast<size_t>(kThreads));
    ASSERT_EQ(LONGFROMMP(msg.mp2), static_cast<ULONG>(next[from]));
    ++next[from];
    ++received;
    // Each of the first 20000 receipts posts one message back, which mixes these posts with those
    // of the other threads. The 80000 from the posters are enough to bring about all of these
    // receipts.
    if (selfPosted < kCount) {
      WinPostMsg(hwnd, WM_USER + 1, MPFROMLONG(kThreads), MPFROMLONG(selfPosted++));
    }
  }
  for (std::thread& poster : posters) poster.join();
  for (int count : next) EXPECT_EQ(count, kCount);
}

TYPED_TEST(MessagesTest, PostWakesASleepingGetMsg) {
  const HWND hwnd = MakeRecorder();
  // Empties the queue of what making the window left there, so that WinGetMsg really has to sleep
  // and the first message it returns is the posted one.
  this->pm.pump();
  std::thread poster([hwnd] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WinPostMsg(hwnd, WM_USER + 7, MPFROMLONG(42), MPVOID);
  });
  QMSG msg{};
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WinGetMsg(this->pm.hab(), &msg, 0, 0, 0));
  const auto waited = std::chrono::steady_clock::now() - start;
  poster.join();
  EXPECT_EQ(msg.msg, WM_USER + 7);
  EXPECT_EQ(LONGFROMMP(msg.mp1), 42u);
  // The post comes after about 30 ms; two seconds leave room for a busy machine and still catch a
  // wait that ends far too late.
  EXPECT_LT(waited, std::chrono::seconds(2));
}

TYPED_TEST(MessagesTest, InjectedInputWakesASleepingGetMsg) {
  const HWND hwnd = MakeRecorder();
  // Keys go to the window with the focus, so without this the WM_CHAR would not reach the
  // recorder.
  WinSetFocus(HWND_DESKTOP, hwnd);
  this->pm.pump();
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    display::KeyEvent e;
    e.key = display::Key::Char;
    e.ch = U'x';
    // This goes in through the backend and not through WinPostMsg, so it checks a different way of
    // waking the window thread.
    this->pm.backend().injectKey(e);
  });
  QMSG msg{};
  ASSERT_TRUE(WinGetMsg(this->pm.hab(), &msg, 0, 0, 0));
  typist.join();
  EXPECT_EQ(msg.msg, WM_CHAR);
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_EQ(SHORT1FROMMP(msg.mp2), 'x');
}

TYPED_TEST(MessagesTest, SentMessageIsHandledBeforeTheCallReturnsPostedOneLater) {
  const HWND a = MakeRecorder();
  const HWND b = MakeRecorder();
  Reactions()[{a, WM_USER}] = [a, b](MPARAM, MPARAM) {
    // Posted first, yet b sees it after the WM_USER + 3 sent on the next line: the post waits in
    // the queue until this handler returns, while the send calls b at once.
    WinPostMsg(b, WM_USER + 2, MPFROMLONG(1), MPVOID);
    const MRESULT r = WinSendMsg(b, WM_USER + 3, MPFROMLONG(2), MPVOID);
    // Puts the reply to the send, 77, into the log, which shows that it was at hand before this
    // handler went on.
    WinPostMsg(a, WM_USER + 4, MPFROMLONG(LONGFROMMR(r)), MPVOID);
    return MRFROMLONG(0);
  };
  Reactions()[{b, WM_USER + 3}] = [](MPARAM, MPARAM) { return MRFROMLONG(77); };
  this->pm.pump();
  Log().clear();
  WinPostMsg(a, WM_USER, MPVOID, MPVOID);
  this->pm.pump();
  const std::vector<Seen> expected = {
      {a, WM_USER, 0, 0},
      {b, WM_USER + 3, 2, 0},
      {b, WM_USER + 2, 1, 0},
      {a, WM_USER + 4, 77, 0},
  };
  EXPECT_EQ(LogOf({WM_USER, WM_USER + 2, WM_USER + 3, WM_USER + 4}), expected);
}

TYPED_TEST(MessagesTest, PaintComesOnlyWhenTheQueueIsEmpty) {
  const HWND hwnd = MakeRecorder();
  this->pm.pump();
  Log().clear();
  // Invalidated before the two posts, so a paint that kept the order of arrival would come first
  // and fail the test.
  WinInvalidateRect(hwnd, nullptr, FALSE);
  WinPostMsg(hwnd, WM_USER + 1, MPVOID, MPVOID);
  WinPostMsg(hwnd, WM_USER + 2, MPVOID, MPVOID);
  this->pm.pump();
  const std::vector<Seen> expected = {
      {hwnd, WM_USER + 1, 0, 0},
      {hwnd, WM_USER + 2, 0, 0},
      {hwnd, WM_PAINT, 0, 0},
  };
  EXPECT_EQ(LogOf({WM_USER + 1, WM_USER + 2, WM_PAINT}), expected);
  Log().clear();
  this->pm.pump();
  EXPECT_TRUE(LogOf({WM_PAINT}).empty()) << "a painted window is valid until invalidated again";
}

TYPED_TEST(MessagesTest, AStreamOfChangesIsPaintedOnceAFrameAndLastInItsFinalState) {
  const HWND hwnd = MakeRecorder();
  this->pm.pump();
  constexpr int kChanges = 20000;
  ULONG handshake = 0;
  int changes = 0, paints = 0, paintedAt = -1;
  bool ended = false;
  Reactions()[{hwnd, WM_USER + 1}] = [&](MPARAM, MPARAM) {
    ++changes;
    WinInvalidateRect(hwnd, nullptr, FALSE);
    // Cleared last, so the window is already invalid when the poster is let go to make the next
    // change.
    DosSemClear(&handshake);
    return MRESULT{};
  };
  Reactions()[{hwnd, WM_USER + 2}] = [&](MPARAM, MPARAM) {
    ended = true;
    return MRESULT{};
  };
  Reactions()[{hwnd, WM_PAINT}] = [&](MPARAM, MPARAM) {
    ++paints;
    // Equal to changes only as long as no change has come after the latest paint.
    paintedAt = changes;
    return MRESULT{};
  };
  // Paced as the scan events are: one change waits in the queue at a time.
  std::thread poster([&handshake, hwnd] {
    for (int i = 0; i < kChanges; ++i) {
      // Set before the post. The other way round, the window thread could clear the semaphore
      // before it was set, and the wait would then never end.
      DosSemSet(&handshake);
      WinPostMsg(hwnd, WM_USER + 1, MPVOID, MPVOID);
      DosSemWait(&handshake, SEM_INDEFINITE_WAIT);
    }
    WinPostMsg(hwnd, WM_USER + 2, MPVOID, MPVOID);
  });
  const auto start = std::chrono::steady_clock::now();
  // The end marker alone does not stop the loop below, since the last change may still be
  // unpainted then; a paint must also have seen the final count.
  QMSG msg;
  while (!(ended && paintedAt == changes) && WinGetMsg(this->pm.hab(), &msg, 0, 0, 0)) WinDispatchMsg(this->pm.hab(), &msg);
  // The division drops the remainder: a run of 100 ms counts as 6 frames and so allows 8 paints.
  const auto frames = (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(16);
  poster.join();
  EXPECT_EQ(paintedAt, kChanges);
  EXPECT_LE(paints, frames + 2) << "painted more often than once a frame";
  // The reactions hold references to locals of this test and must not outlive them.
  Reactions().clear();
}

TYPED_TEST(MessagesTest, InputIsTakenWhilePacedPostsKeepComing) {
  const HWND hwnd = MakeRecorder();
  WinSetFocus(HWND_DESKTOP, hwnd);
  this->pm.pump();
  ULONG handshake = 0;
  // Read by the poster while the window thread may write it, hence atomic.
  std::atomic<bool> stop{false};
  int changes = 0;
  Reactions()[{hwnd, WM_USER + 1}] = [&](MPARAM, MPARAM) {
    // The key is injected from inside the stream, at its hundredth change, so that it competes
    // with posts already under way.
    if (++changes == 100) {
      display::KeyEvent e;
      e.key = display::Key::Char;
      e.ch = U'x';
      this->pm.backend().injectKey(e);
    }
    DosSemClear(&handshake);
    return MRESULT{};
  };
  // The stream ends only when the key has come through, or after far more posts than a frame
  // takes.
  std::thread poster([&] {
    for (int i = 0; i < 5000000 && !stop; ++i) {
      DosSemSet(&handshake);
      WinPostMsg(hwnd, WM_USER + 1, MPVOID, MPVOID);
      DosSemWait(&handshake, SEM_INDEFINITE_WAIT);
    }
    // Also set when the posts run out, so a key that comes through only after the stream does not
    // count as typed.
    stop = true;
    WinPostMsg(hwnd, WM_USER + 2, MPVOID, MPVOID);
  });
  bool typed = false;
  QMSG msg;
  // Dispatching goes on after stop is set, because the poster may still be waiting for its last
  // change to be handled. Its WM_USER + 2 is what ends the loop.
  while (WinGetMsg(this->pm.hab(), &msg, 0, 0, 0) && msg.msg != WM_USER + 2) {
    if (msg.msg == WM_CHAR && !stop) {
      typed = true;
      stop = true;
    }
    WinDispatchMsg(this->pm.hab(), &msg);
  }
  poster.join();
  EXPECT_TRUE(typed) << "the key waited for the end of the stream";
  Reactions().clear();
}

TYPED_TEST(MessagesTest, HiddenWindowGetsNoPaint) {
  // Style 0 leaves out WS_VISIBLE, so the window starts hidden.
  const HWND hwnd = MakeRecorder(HWND_DESKTOP, 0);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  this->pm.pump();
  EXPECT_TRUE(LogOf({WM_PAINT}).empty());
  WinShowWindow(hwnd, TRUE);
  this->pm.pump();
  EXPECT_EQ(LogOf({WM_PAINT}).size(), 1u);
}

TYPED_TEST(MessagesTest, GetMsgReturnsFalseOnQuit) {
  const HWND hwnd = MakeRecorder();
  WinPostMsg(hwnd, WM_USER, MPVOID, MPVOID);
  WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
  QMSG msg;
  EXPECT_TRUE(WinGetMsg(this->pm.hab(), &msg, 0, 0, 0));
  EXPECT_EQ(msg.msg, WM_USER);
  // WM_QUIT waits its turn behind the earlier post. WinGetMsg returns FALSE for it but still fills
  // in msg.
  EXPECT_FALSE(WinGetMsg(this->pm.hab(), &msg, 0, 0, 0));
  EXPECT_EQ(msg.msg, WM_QUIT);
}

TYPED_TEST(MessagesTest, CloseOfAFrameClientEndsTheLoop) {
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  HWND client = 0;
  // MakeRecorder is not called in this test, so the class has to be registered here before the
  // frame asks for it by name.
  WinRegisterClass(0, kRecorderClass, RecorderProc, 0, 0);
  const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kRecorderClass, "T", 0, 0, 1, &client);
  ASSERT_NE(frame, 0u);
  ASSERT_NE(client, 0u);
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
  // The command goes to the frame, but the WM_CLOSE that follows has to arrive at the client, and
  // just once.
  WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPVOID);
  EXPECT_FALSE(this->pm.pump());
  EXPECT_TRUE(this->pm.quitSeen());
  EXPECT_EQ(LogOf({WM_CLOSE}).size(), 1u);
  EXPECT_EQ(LogOf({WM_CLOSE})[0].hwnd, client);
}

TYPED_TEST(MessagesTest, DestroyedAndUnknownHandlesDoNothing) {
  const HWND hwnd = MakeRecorder();
  WinPostMsg(hwnd, WM_USER + 1, MPVOID, MPVOID);
  ASSERT_TRUE(WinDestroyWindow(hwnd));
  // Drops what creation and destruction logged, so that the final check covers only what happens
  // from here on.
  Log().clear();
  EXPECT_FALSE(WinPostMsg(hwnd, WM_USER + 2, MPVOID, MPVOID));
  EXPECT_EQ(WinSendMsg(hwnd, WM_USER + 3, MPVOID, MPVOID), nullptr);
  EXPECT_FALSE(WinDestroyWindow(hwnd));
  EXPECT_FALSE(WinSetWindowText(hwnd, "x"));
  EXPECT_FALSE(WinEnableWindow(hwnd, FALSE));
  EXPECT_FALSE(WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 1, 1, SWP_SIZE));
  EXPECT_EQ(WinWindowFromID(hwnd, 1), 0u);
  // A number that was not obtained from any call that makes a window, as against hwnd, which was
  // valid once.
  EXPECT_EQ(WinSendMsg(0x7777777, WM_USER, MPVOID, MPVOID), nullptr);
  EXPECT_FALSE(WinPostMsg(0x7777777, WM_USER, MPVOID, MPVOID));
  this->pm.pump();
  EXPECT_TRUE(Log().empty()) << "the message posted before the window went is dropped";
}

TYPED_TEST(MessagesTest, DestroySendsDestroyToTheWindowThenItsChildren) {
  const HWND parent = MakeRecorder();
  const HWND child = MakeRecorder(parent, WS_VISIBLE, 5);
  const HWND grandchild = MakeRecorder(child, WS_VISIBLE, 6);
  Log().clear();
  WinDestroyWindow(parent);
  // The order runs from the top down, so a parent handles WM_DESTROY before its children do.
  const std::vector<Seen> expected = {
      {parent, WM_DESTROY, 0, 0}, {child, WM_DESTROY, 0, 0}, {grandchild, WM_DESTROY, 0, 0}};
  EXPECT_EQ(LogOf({WM_DESTROY}), expected);
  EXPECT_FALSE(WinIsWindow(this->pm.hab(), child));
  EXPECT_FALSE(WinIsWindow(this->pm.hab(), grandchild));
}

TYPED_TEST(MessagesTest, WindowWordsTextAndIds) {
  const HWND hwnd = MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 9);
  EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 9);
  EXPECT_TRUE(WinSetWindowUShort(hwnd, QWS_ID, 1));
  EXPECT_EQ(WinQueryWindowUShort(hwnd, QWS_ID), 1);
  EXPECT_TRUE(WinSetWindowULong(hwnd, QWL_USER, 0xDEADBEEF));
  EXPECT_EQ(WinQueryWindowULong(hwnd, QWL_USER), 0xDEADBEEFu);
  // Four bytes at offset 6 would take up bytes 6 to 9, while the class has only 0 to 7.
  EXPECT_FALSE(WinSetWindowULong(hwnd, 6, 1)) << "past the class's 8 bytes";
  EXPECT_TRUE(WinSetWindowText(hwnd, "Hello"));
  char buffer[4];
  // Four bytes hold three characters and the closing zero. The return value counts the characters
  // copied, while the length asked for below is that of the whole text.
  EXPECT_EQ(WinQueryWindowText(hwnd, sizeof buffer, buffer), 3);
  EXPECT_STREQ(buffer, "Hel");
  EXPECT_EQ(WinQueryWindowTextLength(hwnd), 5);
}

}  // namespace
}  // namespace testing_pm
