/*
 * Drives radio buttons, check boxes and push buttons by keys, clicks and messages, and checks both
 * the marks they keep and what they tell their owner. The fixture's owner window logs the
 * notifications it gets, and a test compares the whole log, so an extra notice fails it as surely
 * as a lost one. Marks are read back with BM_QUERYCHECK, apart from the log. Push button commands
 * are compared only after Pump has run.
 */
#include <vector>

#include "controls_fixture.h"

namespace controls_test {
namespace {

class ButtonTest : public ControlsTest {
 protected:
  // Each button is 16 columns wide and one row high; the click and drag positions in the tests
  // count on that width.
  HWND Button(ULONG style, USHORT id, SHORT y, PCSZ text = "~Item") {
    return Create(WC_BUTTON, style | WS_TABSTOP, text, id, 2, y, 16, 1);
  }
  static USHORT Check(HWND hwnd) {
    return SHORT1FROMMR(WinSendMsg(hwnd, BM_QUERYCHECK, MPVOID, MPVOID));
  }
  static std::vector<USHORT> Checks(const std::vector<HWND>& buttons) {
    std::vector<USHORT> checks;
    for (HWND b : buttons) checks.push_back(Check(b));
    return checks;
  }
};

// Two groups as a preferences dialog lays them out: a group box starts each one.
TEST_F(ButtonTest, RadioGroups) {
  // WS_GROUP on the box starts a new group, so the radio buttons created after it, up to the next
  // such box, exclude one another.
  Create(WC_STATIC, ULONG{SS_GROUPBOX} | WS_GROUP, "Scope", 0xFFFF, 0, 12, 20, 6);
  const std::vector<HWND> scope = {Button(BS_AUTORADIOBUTTON, 210, 16),
                                   Button(BS_AUTORADIOBUTTON, 211, 15),
                                   Button(BS_AUTORADIOBUTTON, 212, 14)};
  Create(WC_STATIC, ULONG{SS_GROUPBOX} | WS_GROUP, "Archive", 0xFFFF, 0, 2, 20, 6);
  const std::vector<HWND> archive = {Button(BS_AUTORADIOBUTTON, 304, 6),
                                     Button(BS_AUTORADIOBUTTON, 314, 5)};
  Notices().clear();

  WinSendMsg(scope[0], BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSendMsg(archive[1], BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{1, 0, 0}));
  EXPECT_TRUE(Notices().empty()) << "BM_SETCHECK does not notify";

  WinSendMsg(scope[2], BM_CLICK, MPVOID, MPVOID);
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{0, 0, 1}));
  EXPECT_EQ(Checks(archive), (std::vector<USHORT>{0, 1})) << "the other group is untouched";
  // One notice only: button 210, which loses its mark to 212, reports nothing.
  EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_CONTROL, 212, BN_CLICKED}}));

  EXPECT_TRUE(Key(scope[1], VK_SPACE));
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{0, 1, 0}));
  SendClick(scope[0], 1, 0);
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{1, 0, 0}));
  WinSendMsg(scope[2], BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{0, 0, 1})) << "checking one unchecks the others";
  // The index counts from 0 within the group and leaves out the group box: scope[2] holds the
  // mark, so even the unchecked scope[0] answers 2.
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(scope[0], BM_QUERYCHECKINDEX, MPVOID, MPVOID)), 2);
  WinSendMsg(archive[0], BM_CLICK, MPVOID, MPVOID);
  EXPECT_EQ(Checks(archive), (std::vector<USHORT>{1, 0}));
  EXPECT_EQ(Checks(scope), (std::vector<USHORT>{0, 0, 1}));
}

TEST_F(ButtonTest, CheckBoxToggles) {
  const HWND box = Button(BS_AUTOCHECKBOX, 222, 5, "Hidden Files");
  EXPECT_TRUE(Key(box, VK_SPACE));
  EXPECT_EQ(Check(box), 1);
  SendClick(box, 2, 0);
  EXPECT_EQ(Check(box), 0);
  // The box ends 16 columns after its left edge, so column 40 is outside it.
  SendDrag(box, 2, 0, 40, 0);
  EXPECT_EQ(Check(box), 0) << "released outside: no click";
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), MPVOID)), 0)
      << "BM_SETCHECK answers the previous state";
  EXPECT_EQ(Check(box), 1);
  EXPECT_FALSE(Key(box, VK_ENTER));
  // The two notices are from the space key and the first click. The drag, BM_SETCHECK and the
  // refused Enter add none.
  EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_CONTROL, 222, BN_CLICKED},
                                            {WM_CONTROL, 222, BN_CLICKED}}));
}

TEST_F(ButtonTest, PushButtonsCommandOrHelp) {
  const HWND ok = Button(BS_PUSHBUTTON | BS_DEFAULT, 1003, 3, "Ok");
  const HWND help = Button(BS_PUSHBUTTON | BS_HELP, 1010, 2, "Help");
  EXPECT_TRUE(Key(ok, VK_SPACE));
  SendClick(help, 3, 0);
  WinSendMsg(ok, BM_CLICK, MPVOID, MPVOID);
  // The commands have to be pumped through before the log is read, unlike the WM_CONTROL notices
  // above.
  Pump();
  EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_COMMAND, 1003, CMDSRC_PUSHBUTTON},
                                            {WM_HELP, 1010, CMDSRC_PUSHBUTTON},
                                            {WM_COMMAND, 1003, CMDSRC_PUSHBUTTON}}));
  EXPECT_FALSE(Key(ok, VK_ENTER)) << "Enter is the dialog's";
}

TEST_F(ButtonTest, DisabledButtonsNeverAct) {
  const HWND push = Button(BS_PUSHBUTTON, 1008, 3, "Delete");
  const HWND box = Button(BS_AUTOCHECKBOX, 224, 2, "Confirm Delete");
  WinEnableWindow(push, FALSE);
  WinEnableWindow(box, FALSE);
  // Key, mouse and BM_CLICK are tried in turn, since each could get past the disabled state on its
  // own.
  for (HWND b : {push, box}) {
    EXPECT_FALSE(Key(b, VK_SPACE));
    SendClick(b, 2, 0);
    WinSendMsg(b, BM_CLICK, MPVOID, MPVOID);
  }
  // Without this a command still waiting in the queue would go unnoticed.
  Pump();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Check(box), 0);
}

}  // namespace
}  // namespace controls_test
