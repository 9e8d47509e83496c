// The window system's modes (menu bar, pull-downs, system menu, window list, a help window
// that takes the focus, message boxes) leave nothing behind on any way out: the main window
// is active again, its client has the focus, nothing holds the mouse, and the window keys work.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/pm/framegeometry.h"
#include "platform/pm/menumode.h"
#include "platform/pm/windows.h"
#include "unit/pm/dialog_fixture.h"
#include "unit/pm/sequence.h"

namespace testing_pm {
namespace {

template <class Pm>
class ModalExitIn : public DialogTestIn<Pm> {
 protected:
  using Step = std::function<void(ModalExitIn&)>;
  static constexpr bool kCells = std::is_same_v<Pm, HeadlessPm>;

  void SetUp() override {
    DialogTestIn<Pm>::SetUp();
    frame = this->MakeMainWindow(&client);
    menu = WinWindowFromID(frame, FID_MENU);
    WinSetWindowUShort(frame, QWS_ID, 1);
    // A help window as the help services make one: it takes the focus, and Esc hides it and
    // gives the focus back to the window that had it.
    help = MakeRecorder(HWND_DESKTOP, 0, 0, pm::CellsWide(50), pm::CellsHigh(2), pm::CellsWide(28),
                        pm::CellsHigh(6));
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
    this->pm.pump();
    Log().clear();
  }

  static Step Key(display::Key k, bool shift = false, bool ctrl = false, bool alt = false) {
    return [=](ModalExitIn& t) { t.pm.key(k, shift, ctrl, alt); };
  }
  static Step AltChar(char32_t ch) {
    return [=](ModalExitIn& t) { t.pm.alt(ch); };
  }
  // A click on the middle of the main window's title bar.
  static Step ClickTitle() {
    return [](ModalExitIn& t) {
      const pm::Rect title = pm::TitleBarRect(*pm::Find(t.frame));
      t.ClickIn(t.frame, (title.x0 + title.x1) / 2, (title.y0 + title.y1) / 2);
    };
  }
  static Step ClickSystemMenu() {
    return [](ModalExitIn& t) {
      const pm::Rect title = pm::TitleBarRect(*pm::Find(t.frame));
      t.ClickIn(t.frame, pm::TitleButtonsOf(*pm::Find(t.frame)).sysMenu + 1, (title.y0 + title.y1) / 2);
      EXPECT_TRUE(t.PullDownHasTheKeyboard()) << "the system menu is open";
    };
  }
  // A click at a cell of the screen (y from the top).
  static Step ClickAt(int x, int y) {
    return [=](ModalExitIn& t) { t.pm.click(pm::CellsWide(x), pm::CellsHigh(y)); };
  }
  bool PullDownHasTheKeyboard() {
    const pm::Window* focus = pm::Find(WinQueryFocus(HWND_DESKTOP, FALSE));
    return focus && focus->className == pm::kPopupClass;
  }

  // Nothing is left of a mode: the main window is active with the focus in its client, no
  // window holds the mouse, and F10, Alt+letter and F1 work.
  void ExpectNothingLeft(const std::string& name) {
    SCOPED_TRACE(name);
    auto& pm = this->pm;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
    EXPECT_EQ(pm::S().capture, 0u);
    EXPECT_FALSE(pm::InMenuMode());
    pm.key(display::Key::F10);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), menu) << "F10 opens the menu bar";
    pm.key(display::Key::Esc);
    pm.alt(U'f');
    EXPECT_TRUE(PullDownHasTheKeyboard()) << "Alt+F opens File";
    if constexpr (kCells) {
      EXPECT_NE(pm.find("Open...").first, -1) << "Alt+F opens File\n" << pm.screenText();
    }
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

template <class Pm>
using ModalExitTest = ModalExitIn<Pm>;
TYPED_TEST_SUITE(ModalExitTest, Renditions, RenditionName);

TYPED_TEST(ModalExitTest, EveryWayOutOfEveryModeGivesTheKeyboardBack) {
  using T = TestFixture;
  auto Key = [](display::Key k, bool shift = false, bool ctrl = false, bool alt = false) {
    return T::Key(k, shift, ctrl, alt);
  };
  auto AltChar = T::AltChar;
  auto ClickAt = T::ClickAt;
  const display::Key Esc = display::Key::Esc, F1 = display::Key::F1, F10 = display::Key::F10;
  struct Case {
    const char* name;
    std::vector<typename T::Step> steps;
  };
  const Case cases[] = {
      {"F10 F1 on the bar, Esc Esc", {Key(F10), Key(F1), Key(Esc), Key(Esc)}},
      {"F1 in a pull-down, Esc", {AltChar(U'f'), Key(F1), Key(Esc)}},
      {"F1 on the bar, then a click on the main window", {Key(F10), Key(F1), T::ClickTitle()}},
      {"pull-down, Esc, Esc", {AltChar(U'f'), Key(Esc), Key(Esc)}},
      {"pull-down, Alt alone", {AltChar(U'f'), Key(display::Key::None, false, false, true)}},
      {"pull-down, F10", {AltChar(U'f'), Key(F10)}},
      {"pull-down, Left and Right, Esc, Esc",
       {AltChar(U'f'), Key(display::Key::Right), Key(display::Key::Left), Key(Esc), Key(Esc)}},
      {"pull-down, a click on the desktop", {AltChar(U'f'), ClickAt(78, 1)}},
      {"pull-down, a click on the client", {AltChar(U'f'), ClickAt(40, 15)}},
      {"pull-down, a command chosen", {AltChar(U'f'), Key(display::Key::Enter)}},
      {"system menu, Esc", {Key(display::Key::Char, false, false, true), Key(Esc)}},
      {"system menu, F1, Esc", {T::ClickSystemMenu(), Key(F1), Key(Esc)}},
      {"system menu, a click on the desktop", {T::ClickSystemMenu(), ClickAt(78, 1)}},
      {"window list, Esc", {Key(Esc, false, true), Key(Esc)}},
      {"window list, Enter", {Key(Esc, false, true), Key(display::Key::Enter)}},
      {"window list from a pull-down, Esc", {AltChar(U'f'), Key(Esc, false, true), Key(Esc)}},
      {"window list, a click on the main window", {Key(Esc, false, true), T::ClickTitle()}},
      {"help, a click on the main window, F1, Esc", {Key(F1), T::ClickTitle(), Key(F1), Key(Esc)}},
  };
  for (const Case& c : cases) {
    for (const auto& step : c.steps) step(*this);
    // A help window left open beside the main window is closed without touching the focus.
    if (WinQueryFocus(HWND_DESKTOP, FALSE) == this->help) this->pm.key(Esc);
    WinShowWindow(this->help, FALSE);
    this->ExpectNothingLeft(c.name);
  }
}

TYPED_TEST(ModalExitTest, AMessageBoxGivesTheFocusBackWhateverClosesIt) {
  for (display::Key answer : {display::Key::Enter, display::Key::Esc}) {
    this->Press(answer);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, this->client, "Text", "Title", 0, MB_OK), MBID_OK);
    this->ExpectNothingLeft("message box");
  }
}

// The client's focus messages through a menu with help on an item: it loses the focus once to
// the menu, gets it back when the menu ends, before the help window takes it.
TYPED_TEST(ModalExitTest, FocusMessagesOfMenuHelp) {
  auto& pm = this->pm;
  const HWND client = this->client, menu = this->menu, help = this->help;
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
TYPED_TEST(ModalExitTest, FocusMessagesOfAModalDialog) {
  const HWND client = this->client;
  HWND entry = 0;
  USHORT entryId = 0;
  Reactions()[{client, WM_SETFOCUS}] = [&](MPARAM mp1, MPARAM mp2) {
    if (!SHORT1FROMMP(mp2)) entry = HWNDFROMMP(mp1), entryId = WinQueryWindowUShort(entry, QWS_ID);
    return MRFROMLONG(0);
  };
  this->Press(display::Key::Enter);
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr), kIdOk);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(entryId, kIdEntry);
  std::vector<Seen> clientFocus;
  for (const Seen& seen : LogOf({WM_SETFOCUS})) {
    if (seen.hwnd == client) clientFocus.push_back(seen);
  }
  ExpectSequence(clientFocus, {{client, WM_SETFOCUS, entry, FALSE}, {client, WM_SETFOCUS, entry, TRUE}});
  this->ExpectNothingLeft("modal dialog");
}

}  // namespace
}  // namespace testing_pm
