// The window manager's messages, scenario by scenario: what each window is told, and in which
// order, when the activation or the focus moves, a window is destroyed, shown or hidden, and a
// frame is minimized and restored. Frames record through their own procedure as well, so a
// table holds a frame's messages beside its client's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pm/frame.h"
#include "platform/pm/metrics.h"
#include "unit/pm/recorder.h"
#include "unit/pm/renditions.h"
#include "unit/pm/sequence.h"

namespace testing_pm {
namespace {

MRESULT RecordedFrameProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  Log().push_back({hwnd, msg, reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2)});
  return pm::FrameWndProc(hwnd, msg, mp1, mp2);
}

uintptr_t Size(LONG cx, LONG cy) {
  return reinterpret_cast<uintptr_t>(MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
}

template <class Pm>
class WindowSequences : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLog();
    WinRegisterClass(pm.hab(), WC_FRAME, RecordedFrameProc, 0, 0);
  }
  void TearDown() override { ResetLog(); }

  // A shown top-level recorder at a cell position, in the rendition's units.
  static HWND Top(int x, int y, HWND owner = 0) {
    return MakeRecorder(HWND_DESKTOP, WS_VISIBLE, 0, pm::CellsWide(x), pm::CellsHigh(y), pm::CellsWide(20),
                        pm::CellsHigh(6), owner);
  }
  static HWND Child(HWND parent, USHORT id) {
    return MakeRecorder(parent, WS_VISIBLE | WS_TABSTOP, id, pm::CellsWide(1), pm::CellsHigh(id), pm::CellsWide(8),
                        pm::CellsHigh(1));
  }
  static HWND Frame(int x, int y, HWND* client) {
    return MakeRecordedFrame("Frame", pm::CellsWide(x), pm::CellsHigh(y), pm::CellsWide(40), pm::CellsHigh(12),
                             client);
  }
  // Settles what came before the scenario and starts its log.
  void Begin() {
    pm.pump();
    Log().clear();
  }
  // What the windows were told: painting is a matter of timing, not of order.
  static std::vector<Seen> Told() {
    std::vector<Seen> out;
    for (const Seen& s : Log()) {
      if (s.msg != WM_PAINT) out.push_back(s);
    }
    return out;
  }
  static HWND Focus() { return WinQueryFocus(HWND_DESKTOP, FALSE); }
  static HWND Active() { return WinQueryActiveWindow(HWND_DESKTOP, FALSE); }
  Pm pm;
};
TYPED_TEST_SUITE(WindowSequences, Renditions, RenditionName);

// The window losing the focus hears it first, then the two top-level windows, then the new focus.
TYPED_TEST(WindowSequences, ActivationOfAnotherTopLevelWindow) {
  const HWND a = this->Top(2, 2), b = this->Top(30, 4);
  const HWND a1 = this->Child(a, 1);
  WinSetFocus(HWND_DESKTOP, a1);
  this->Begin();
  WinSetActiveWindow(HWND_DESKTOP, b);
  ExpectSequence(this->Told(), {
                                   {a1, WM_SETFOCUS, b, FALSE},
                                   {a, WM_ACTIVATE, FALSE, b},
                                   {b, WM_ACTIVATE, TRUE, a},
                                   {b, WM_SETFOCUS, a1, TRUE},
                               });
  EXPECT_EQ(this->Active(), b);
  EXPECT_EQ(this->Focus(), b);
}

// Between frames the focus goes to the client, the window that had it there last.
TYPED_TEST(WindowSequences, ActivationOfAnotherFrame) {
  HWND client1 = 0, client2 = 0;
  const HWND frame1 = this->Frame(2, 2, &client1);
  const HWND frame2 = this->Frame(30, 8, &client2);
  this->Begin();
  WinSetActiveWindow(HWND_DESKTOP, frame1);
  ExpectSequence(this->Told(), {
                                   {client2, WM_SETFOCUS, client1, FALSE},
                                   {frame2, WM_ACTIVATE, FALSE, frame1},
                                   {frame1, WM_ACTIVATE, TRUE, frame2},
                                   {client1, WM_SETFOCUS, client2, TRUE},
                               });
  EXPECT_EQ(this->Focus(), client1);
}

TYPED_TEST(WindowSequences, FocusChange) {
  const HWND a = this->Top(2, 2), b = this->Top(30, 4);
  const HWND a1 = this->Child(a, 1), a2 = this->Child(a, 2), b1 = this->Child(b, 1);
  WinSetFocus(HWND_DESKTOP, a1);
  this->Begin();
  // Inside one top-level window: nothing is activated.
  WinSetFocus(HWND_DESKTOP, a2);
  ExpectSequence(this->Told(), {
                                   {a1, WM_SETFOCUS, a2, FALSE},
                                   {a2, WM_SETFOCUS, a1, TRUE},
                               });
  // Into another one: it is activated on the way.
  this->Begin();
  WinSetFocus(HWND_DESKTOP, b1);
  ExpectSequence(this->Told(), {
                                   {a2, WM_SETFOCUS, b1, FALSE},
                                   {a, WM_ACTIVATE, FALSE, b},
                                   {b, WM_ACTIVATE, TRUE, a},
                                   {b1, WM_SETFOCUS, a2, TRUE},
                               });
  // The window losing the focus sends it elsewhere: the first move ends there, and the second
  // starts from the window the first was heading for.
  Reactions()[{b1, WM_SETFOCUS}] = [a1](MPARAM, MPARAM mp2) {
    if (!SHORT1FROMMP(mp2)) WinSetFocus(HWND_DESKTOP, a1);
    return MRFROMLONG(0);
  };
  this->Begin();
  WinSetFocus(HWND_DESKTOP, a2);
  ExpectSequence(this->Told(), {
                                   {b1, WM_SETFOCUS, a2, FALSE},
                                   {a2, WM_SETFOCUS, a1, FALSE},
                                   {b, WM_ACTIVATE, FALSE, a},
                                   {a, WM_ACTIVATE, TRUE, b},
                                   {a1, WM_SETFOCUS, a2, TRUE},
                               });
  EXPECT_EQ(this->Focus(), a1);
  EXPECT_EQ(this->Active(), a);
}

// A window goes with its owned windows (first) and its children (after it); the focus window
// among them is not told, and the owner takes the activation and the focus from nobody.
TYPED_TEST(WindowSequences, DestroyOfTheActiveWindow) {
  const HWND owner = this->Top(2, 2);
  const HWND top = this->Top(10, 6, owner);
  const HWND child = this->Child(top, 1);
  const HWND owned = this->Top(40, 10, top);
  WinSetFocus(HWND_DESKTOP, child);
  this->Begin();
  WinDestroyWindow(top);
  ExpectSequence(this->Told(), {
                                   {owned, WM_DESTROY, 0, 0},
                                   {top, WM_DESTROY, 0, 0},
                                   {child, WM_DESTROY, 0, 0},
                                   {owner, WM_ACTIVATE, TRUE, 0},
                                   {owner, WM_SETFOCUS, 0, TRUE},
                               });
  EXPECT_EQ(this->Active(), owner);
}

// Hiding the active window hands the activation to its owner; showing it again takes nothing.
TYPED_TEST(WindowSequences, HideAndShow) {
  const HWND owner = this->Top(2, 2);
  const HWND top = this->Top(10, 6, owner);
  const HWND child = this->Child(top, 1);
  WinSetFocus(HWND_DESKTOP, child);
  this->Begin();
  WinShowWindow(top, FALSE);
  ExpectSequence(this->Told(), {
                                   {top, WM_SHOW, FALSE, 0},
                                   {child, WM_SETFOCUS, owner, FALSE},
                                   {top, WM_ACTIVATE, FALSE, owner},
                                   {owner, WM_ACTIVATE, TRUE, top},
                                   {owner, WM_SETFOCUS, child, TRUE},
                               });
  this->Begin();
  WinShowWindow(top, TRUE);
  ExpectSequence(this->Told(), {{top, WM_SHOW, TRUE, 0}});
  EXPECT_EQ(this->Active(), owner);
  // A window that is hidden already is not told again.
  WinShowWindow(top, FALSE);
  this->Begin();
  WinShowWindow(top, FALSE);
  ExpectSequence(this->Told(), {});
}

// A minimized frame keeps the focus itself, as its icon; restored, its client has it again.
TYPED_TEST(WindowSequences, MinimizeAndRestore) {
  HWND client = 0;
  const HWND frame = this->Frame(5, 5, &client);
  const LONG cx = pm::CellsWide(40), cy = pm::CellsHigh(12);
  this->Begin();
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), MPVOID);
  SWP icon{};
  WinQueryWindowPos(frame, &icon);
  ASSERT_TRUE(icon.fs & SWP_MINIMIZE);
  ExpectSequence(this->Told(), {
                                   {frame, WM_SYSCOMMAND, SC_MINIMIZE, 0},
                                   {frame, WM_SIZE, Size(cx, cy), Size(icon.cx, icon.cy)},
                                   {client, WM_SETFOCUS, frame, FALSE},
                                   {frame, WM_SETFOCUS, client, TRUE},
                               });
  this->Begin();
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPVOID);
  ExpectSequence(this->Told(), {
                                   {frame, WM_SYSCOMMAND, SC_RESTORE, 0},
                                   {frame, WM_SIZE, Size(icon.cx, icon.cy), Size(cx, cy)},
                                   {frame, WM_SETFOCUS, client, FALSE},
                                   {client, WM_SETFOCUS, frame, TRUE},
                               });
  EXPECT_EQ(this->Active(), frame);
}

}  // namespace
}  // namespace testing_pm
