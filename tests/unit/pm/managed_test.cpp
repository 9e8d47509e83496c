// What a window manager does to the top-level windows of the pixel rendition reaches the window
// system as a user's own move, size, activation or close would: the same state and messages,
// and the backend told the result.
#include <gtest/gtest.h>

#include "platform/pm/input.h"
#include "platform/pm/windows.h"
#include "support/pixelheadless.h"
#include "unit/pm/recorder.h"

namespace testing_pm {
namespace {

using What = display::WindowEvent::What;

constexpr int kX = 40, kY = 40, kCx = 400, kCy = 300;  // the frame, y up from the bottom

class ManagedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLog();
    frame = MakeRecordedFrame("Managed", kX, kY, kCx, kCy, &client);
    pm.pump();
    ResetLog();
  }
  void TearDown() override { ResetLog(); }

  void manager(What what, HWND hwnd, display::PixelRect place = {}) {
    pm.backend().injectWindow({what, hwnd, place});
    pm.pump();
  }
  SWP Pos() {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return swp;
  }
  // What the backend was last told of the frame.
  display::SurfaceInfo Told() {
    pm.surface();
    for (const display::SurfaceInfo& info : pm.backend().windows()) {
      if (info.id == frame) return info;
    }
    return {};
  }

  HeadlessPixelPm pm;
  HWND frame = 0, client = 0;
};

// The manager's place is on the screen from its top-left; the window system's y counts up.
TEST_F(ManagedFrame, AMoveOrSizeByTheManagerIsTheWindowSystemsOwn) {
  const int height = pm.backend().height();
  manager(What::Placed, frame, {100, 50, 420, 310});
  EXPECT_EQ(Pos().x, 100);
  EXPECT_EQ(Pos().y, height - 50 - 310);
  EXPECT_EQ(Pos().cx, 420);
  EXPECT_EQ(Pos().cy, 310);
  EXPECT_EQ(LogOf({WM_SIZE}).size(), 1u) << "the client follows the frame's new size";
  EXPECT_EQ(Told().place, (display::PixelRect{100, 50, 420, 310}));
  ResetLog();
  manager(What::Placed, frame, {100, 50, 420, 310});
  EXPECT_TRUE(LogOf({WM_SIZE}).empty()) << "the place it has already changes nothing";
}

TEST_F(ManagedFrame, IconifyMaximizeAndRestoreByTheManagerAreTheFramesStates) {
  const struct {
    What what;
    USHORT state;  // SWP_MINIMIZE, SWP_MAXIMIZE or 0
  } steps[] = {{What::Minimized, SWP_MINIMIZE}, {What::Restored, 0}, {What::Maximized, SWP_MAXIMIZE},
               {What::Maximized, SWP_MAXIMIZE}, {What::Restored, 0}, {What::Restored, 0}};
  for (const auto& step : steps) {
    manager(step.what, frame);
    EXPECT_EQ(Pos().fs & (SWP_MINIMIZE | SWP_MAXIMIZE), step.state) << static_cast<int>(step.what);
    EXPECT_EQ(Told().minimized, step.state == SWP_MINIMIZE);
    EXPECT_EQ(Told().maximized, step.state == SWP_MAXIMIZE);
  }
  EXPECT_EQ(Pos().x, kX);
  EXPECT_EQ(Pos().cx, kCx) << "restored to where it was";
  manager(What::Maximized, frame);
  EXPECT_EQ(Pos().cx, pm.backend().workArea().cx) << "a maximized frame fills the work area";
}

// The manager changes the state and the program changes it back before its next frame (a
// click on minimize right after the manager's restore): the backend, which shows the manager's
// state, is told the windows again although they are what it was last told.
TEST_F(ManagedFrame, AStateTheProgramTakesBackBeforeItsNextFrameIsToldAgain) {
  const struct {
    const char* name;
    What before, manager;
    USHORT taken, back;  // the frame's state after the manager's change, and the program's own
  } cases[] = {{"restored, minimized again", What::Minimized, What::Restored, 0, SWP_MINIMIZE},
               {"maximized, restored again", What::Restored, What::Maximized, SWP_MAXIMIZE, SWP_RESTORE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager(c.before, frame);
    const display::SurfaceInfo before = Told();
    const int shows = pm.backend().showCount();
    pm.backend().injectWindow({c.manager, frame, {}});
    QMSG msg{};
    while (pm::TakeInput(msg)) {
    }
    ASSERT_EQ(Pos().fs & (SWP_MINIMIZE | SWP_MAXIMIZE), c.taken);
    WinSetWindowPos(frame, 0, 0, 0, 0, 0, c.back);
    const display::SurfaceInfo told = Told();
    EXPECT_EQ(told.minimized, before.minimized);
    EXPECT_EQ(told.maximized, before.maximized);
    EXPECT_GT(pm.backend().showCount(), shows);
  }
}

// The manager's close is Alt+F4 of that frame; a frame that waits for a modal dialog refuses
// it with the alarm, and keeps the activation with the dialog.
TEST_F(ManagedFrame, TheManagersCloseIsAltF4OfThatFrameAndAWaitingFrameRefusesIt) {
  const HWND other = WinCreateWindow(HWND_DESKTOP, kRecorderClass, "Other", WS_VISIBLE, 500, 10, 60, 40, frame,
                                     HWND_TOP, 2, nullptr, nullptr);
  WinSetActiveWindow(HWND_DESKTOP, other);
  WinEnableWindow(frame, FALSE);
  pm.pump();
  ResetLog();
  const int bells = pm.backend().bellCount();
  manager(What::Close, frame);
  EXPECT_TRUE(LogOf({WM_CLOSE}).empty());
  EXPECT_EQ(pm.backend().bellCount(), bells + 1);
  manager(What::Activated, frame);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), other) << "the dialog keeps the activation";
  EXPECT_FALSE(Told().active);
  WinEnableWindow(frame, TRUE);
  manager(What::Activated, frame);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame) << "the X focus is the active window";
  EXPECT_TRUE(Told().active);
  manager(What::Close, frame);
  ASSERT_EQ(LogOf({WM_CLOSE}).size(), 1u);
  EXPECT_EQ(LogOf({WM_CLOSE})[0].hwnd, client);
  WinDestroyWindow(other);
}

}  // namespace
}  // namespace testing_pm
