// The window system's modes (menu bar, pull-downs, system menu, window list, a help window
// that takes the focus, message boxes) leave nothing behind on any way out: the main window
// is active again, its client has the focus, nothing holds the mouse, and the window keys work.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pm/core.h"
#include "platform/pm/menu.h"
#include "unit/pm/dialog_fixture.h"
#include "unit/pm/sequence.h"

namespace testing_pm {
namespace {

using Step = std::function<void(HeadlessPm&)>;

Step Key(display::Key k, bool shift = false, bool ctrl = false, bool alt = false) {
  return [=](HeadlessPm& pm) { pm.key(k, shift, ctrl, alt); };
}
Step AltChar(char32_t ch) {
  return [=](HeadlessPm& pm) { pm.alt(ch); };
}
Step ClickOn(std::string text) {
  return [=](HeadlessPm& pm) {
    auto [row, col] = pm.find(text);
    ASSERT_NE(row, -1) << text << "\n" << pm.screenText();
    pm.click(col, row);
  };
}
Step ClickAt(int x, int y) {
  return [=](HeadlessPm& pm) { pm.click(x, y); };
}

class ModalExitTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    frame = MakeMainWindow(&client);
    menu = WinWindowFromID(frame, FID_MENU);
    WinSetWindowUShort(frame, QWS_ID, 1);
    // A help window as the help services make one: it takes the focus, and Esc hides it and
    // gives the focus back to the window that had it.
    help = MakeRecorder(HWND_DESKTOP, 0, 0, 50, 2, 28, 6);
    WinSetWindowText(help, "HELPWINDOW");
    Reactions()[{help, WM_CHAR}] = [this](MPARAM mp1, MPARAM mp2) {
      if ((SHORT1FROMMP(mp1) & KC_VIRTUALKEY) && SHORT2FROMMP(mp2) == VK_ESC) {
        WinShowWindow(help, FALSE);
        WinSetFocus(HWND_DESKTOP, helpReturn);
      }
      return MRFROMLONG(TRUE);
    };
    pm::SetHelpHook([this](const pm::HelpRequest& request) {
      requests.push_back(request);
      if (!WinIsWindowVisible(help)) helpReturn = WinQueryFocus(HWND_DESKTOP, FALSE);
      WinShowWindow(help, TRUE);
      WinSetFocus(HWND_DESKTOP, help);
      return true;
    });
    pm.pump();
    Log().clear();
  }

  // Nothing is left of a mode: the main window is active with the focus in its client, no
  // window holds the mouse, and F10, Alt+letter and F1 work.
  void ExpectNothingLeft(const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
    EXPECT_EQ(pm::S().capture, 0u);
    EXPECT_FALSE(pm::InMenuMode());
    pm.key(display::Key::F10);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), menu) << "F10 opens the menu bar";
    pm.key(display::Key::Esc);
    pm.alt(U'f');
    EXPECT_NE(pm.find("Open...").first, -1) << "Alt+F opens File\n" << pm.screenText();
    pm.key(display::Key::Esc);
    pm.key(display::Key::Esc);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
    const size_t before = requests.size();
    pm.key(display::Key::F1);
    EXPECT_EQ(requests.size(), before + 1) << "F1 asks for help";
    pm.key(display::Key::Esc);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
  }

  HWND frame = 0, client = 0, menu = 0, help = 0, helpReturn = 0;
  std::vector<pm::HelpRequest> requests;
};

TEST_F(ModalExitTest, EveryWayOutOfEveryModeGivesTheKeyboardBack) {
  const display::Key Esc = display::Key::Esc, F1 = display::Key::F1, F10 = display::Key::F10;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"F10 F1 on the bar, Esc Esc", {Key(F10), Key(F1), Key(Esc), Key(Esc)}},
      {"F1 in a pull-down, Esc", {AltChar(U'f'), Key(F1), Key(Esc)}},
      {"F1 on the bar, then a click on the main window", {Key(F10), Key(F1), ClickOn("Main")}},
      {"pull-down, Esc, Esc", {AltChar(U'f'), Key(Esc), Key(Esc)}},
      {"pull-down, Alt alone", {AltChar(U'f'), Key(display::Key::None, false, false, true)}},
      {"pull-down, F10", {AltChar(U'f'), Key(F10)}},
      {"pull-down, Left and Right, Esc, Esc",
       {AltChar(U'f'), Key(display::Key::Right), Key(display::Key::Left), Key(Esc), Key(Esc)}},
      {"pull-down, a click on the desktop", {AltChar(U'f'), ClickAt(78, 1)}},
      {"pull-down, a click on the client", {AltChar(U'f'), ClickAt(40, 15)}},
      {"pull-down, a command chosen", {AltChar(U'f'), Key(display::Key::Enter)}},
      {"system menu, Esc", {Key(display::Key::Char, false, false, true), Key(Esc)}},
      {"system menu, F1, Esc", {ClickOn("[-]"), Key(F1), Key(Esc)}},
      {"system menu, a click on the desktop", {ClickOn("[-]"), ClickAt(78, 1)}},
      {"window list, Esc", {Key(Esc, false, true), Key(Esc)}},
      {"window list, Enter", {Key(Esc, false, true), Key(display::Key::Enter)}},
      {"window list from a pull-down, Esc", {AltChar(U'f'), Key(Esc, false, true), Key(Esc)}},
      {"window list, a click on the main window", {Key(Esc, false, true), ClickOn("Main")}},
      {"help, a click on the main window, F1, Esc", {Key(F1), ClickOn("Main"), Key(F1), Key(Esc)}},
  };
  for (const Case& c : cases) {
    for (const Step& step : c.steps) step(pm);
    // A help window left open beside the main window is closed without touching the focus.
    if (WinQueryFocus(HWND_DESKTOP, FALSE) == help) pm.key(Esc);
    WinShowWindow(help, FALSE);
    ExpectNothingLeft(c.name);
  }
}

TEST_F(ModalExitTest, AMessageBoxGivesTheFocusBackWhateverClosesIt) {
  for (display::Key answer : {display::Key::Enter, display::Key::Esc}) {
    Press(answer);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, "Text", "Title", 0, MB_OK), MBID_OK);
    ExpectNothingLeft("message box");
  }
}

// The client's focus messages through a menu with help on an item: it loses the focus once to
// the menu, gets it back when the menu ends, before the help window takes it.
TEST_F(ModalExitTest, FocusMessagesOfMenuHelp) {
  pm.alt(U'f');
  const HWND popup = WinQueryFocus(HWND_DESKTOP, FALSE);
  pm.key(display::Key::F1);
  pm.key(display::Key::Esc);
  ExpectSequence(LogOf({WM_SETFOCUS}), {
                                           {client, WM_SETFOCUS, menu, FALSE},
                                           {client, WM_SETFOCUS, popup, TRUE},
                                           {client, WM_SETFOCUS, help, FALSE},
                                           {help, WM_SETFOCUS, client, TRUE},
                                           {help, WM_SETFOCUS, client, FALSE},
                                           {client, WM_SETFOCUS, help, TRUE},
                                       });
}

// A modal dialog over the main window: the client loses the focus once to the dialog's first
// field and gets it back once, after the dialog has ended and before it is destroyed.
TEST_F(ModalExitTest, FocusMessagesOfAModalDialog) {
  HWND entry = 0;
  USHORT entryId = 0;
  Reactions()[{client, WM_SETFOCUS}] = [&](MPARAM mp1, MPARAM mp2) {
    if (!SHORT1FROMMP(mp2)) entry = HWNDFROMMP(mp1), entryId = WinQueryWindowUShort(entry, QWS_ID);
    return MRFROMLONG(0);
  };
  Press(display::Key::Enter);
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr), kIdOk);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(entryId, kIdEntry);
  std::vector<Seen> clientFocus;
  for (const Seen& seen : LogOf({WM_SETFOCUS})) {
    if (seen.hwnd == client) clientFocus.push_back(seen);
  }
  ExpectSequence(clientFocus, {{client, WM_SETFOCUS, entry, FALSE}, {client, WM_SETFOCUS, entry, TRUE}});
  ExpectNothingLeft("modal dialog");
}

}  // namespace
}  // namespace testing_pm
