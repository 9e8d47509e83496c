// Menus: the bar and its pull-downs from the keyboard and the mouse, mnemonics, disabled items
// and submenus, MM_SETITEMATTR, the button separator, help on an item; the keys alike in both
// renditions.
#include <gtest/gtest.h>

#include "platform/pm/menumode.h"
#include "platform/pm/windows.h"
#include "unit/pm/dialog_fixture.h"
#include "unit/pm/renditions.h"

namespace testing_pm {
namespace {

// Each test starts with a main window whose menu is closed and works it by keys, mouse clicks and
// menu messages. Results are read from the logged WM_COMMAND messages, the text on the screen and
// the focus, which tells the bar (`menu`) from the window behind it (`client`).
class MenuTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    frame = MakeMainWindow(&client);
    menu = WinWindowFromID(frame, FID_MENU);
    // Drops the messages logged during set-up, so Commands() holds only what the test itself
    // causes.
    Log().clear();
  }
  std::vector<Seen> Commands() { return LogOf({WM_COMMAND}); }
  // The record a choice by keyboard must leave, compared whole: window, message and both
  // parameters. The id goes through USHORT so that a negative SHORT is not sign-extended into mp1.
  // The FALSE in mp2 says the pointer was not used, so this does not describe a choice by mouse.
  Seen MenuCommand(SHORT id) {
    return {client, WM_COMMAND, static_cast<uintptr_t>(static_cast<USHORT>(id)),
            reinterpret_cast<uintptr_t>(MPFROM2SHORT(CMDSRC_MENU, FALSE))};
  }
  HWND frame = 0, client = 0, menu = 0;
};

TEST_F(MenuTest, AltLetterOpensTheSubmenuAndALetterChoosesTheItem) {
  ASSERT_NE(menu, 0u);
  pm.alt(U'f');
  // find() gives row, then column; a row of -1 means the text is not on the screen.
  EXPECT_NE(pm.find("Open...").first, -1) << pm.screenText();
  pm.charKey(U'o');
  EXPECT_EQ(Commands(), std::vector<Seen>{MenuCommand(kMenuOpen)});
  EXPECT_EQ(pm.find("Open...").first, -1) << "the pull-down closed";
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client) << "the focus came back";
}

TEST_F(MenuTest, KeyboardWalksTheBarWithF10ArrowsAndEnter) {
  pm.key(display::Key::F10);
  pm.key(display::Key::Right);
  // The first Enter only opens the pull-down; the second chooses its highlighted item.
  pm.key(display::Key::Enter);
  EXPECT_NE(pm.find("About...").first, -1);
  pm.key(display::Key::Enter);
  EXPECT_EQ(Commands(), std::vector<Seen>{MenuCommand(kMenuAbout)});
}

TEST_F(MenuTest, AltAloneOpensAndClosesTheBar) {
  pm.key(display::Key::None, false, false, true);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), menu);
  pm.key(display::Key::Down);
  EXPECT_NE(pm.find("Open...").first, -1);
  // One Alt leaves both the pull-down and the bar, where Esc takes two presses.
  pm.key(display::Key::None, false, false, true);
  EXPECT_EQ(pm.find("Open...").first, -1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
}

TEST_F(MenuTest, EscClosesThePullDownThenTheBar) {
  pm.alt(U'f');
  pm.key(display::Key::Esc);
  EXPECT_EQ(pm.find("Open...").first, -1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), menu) << "still in the bar";
  pm.key(display::Key::Esc);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, DisabledItemsAndSubmenusNeverAct) {
  pm.alt(U'f');
  // The disabled item is tried by its letter and then by highlight and Enter; the one check below
  // covers both.
  pm.charKey(U'q');
  pm.key(display::Key::Down);  // past the separator to Quit
  pm.key(display::Key::Enter);
  EXPECT_TRUE(Commands().empty()) << "Quit is disabled";
  pm.key(display::Key::Esc);
  pm.key(display::Key::Esc);

  // The TRUE beside the id extends the search to submenus. The second parameter is a mask and then
  // the new bits, so this sets MIA_DISABLED and leaves other attributes alone.
  EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kMenuFile, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(kMenuFile, TRUE), MPFROMSHORT(MIA_DISABLED))),
            MIA_DISABLED);
  pm.alt(U'f');
  EXPECT_EQ(pm.find("Open...").first, -1) << "a disabled submenu does not open";
  pm.key(display::Key::F10);
  pm.key(display::Key::Enter);
  EXPECT_EQ(pm.find("Open...").first, -1);
  pm.key(display::Key::Esc);
  auto [row, col] = pm.find("File");
  pm.click(col, row);
  EXPECT_EQ(pm.find("Open...").first, -1) << "nor by the mouse";

  // The same mask with 0 clears the bit; that the pull-down opens again shows the attribute was
  // what held it shut.
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kMenuFile, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  pm.alt(U'f');
  EXPECT_NE(pm.find("Open...").first, -1);
}

TEST_F(MenuTest, SetItemAttrReachesItemsInSubmenusOnlyWhenAsked) {
  // Open lies inside the File submenu, so without the submenu flag the item is not found and the
  // message returns FALSE.
  EXPECT_FALSE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kMenuOpen, FALSE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
  EXPECT_TRUE(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(kMenuOpen, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
  pm.alt(U'f');
  pm.charKey(U'o');
  EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuTest, MouseOpensAndChooses) {
  auto [row, col] = pm.find("File");
  ASSERT_NE(row, -1);
  pm.click(col, row);
  auto [openRow, openCol] = pm.find("Open...");
  ASSERT_NE(openRow, -1) << pm.screenText();
  // click() takes column before row, the reverse of what find() returns.
  pm.click(openCol, openRow);
  EXPECT_EQ(Commands().size(), 1u);
  EXPECT_EQ(Commands()[0].mp1, static_cast<uintptr_t>(kMenuOpen));
  pm.click(col, row);
  pm.click(40, 20);
  EXPECT_EQ(pm.find("Open...").first, -1) << "a click elsewhere closes the menu";
}

TEST_F(MenuTest, ButtonSeparatorPutsHelpAtTheRightEnd) {
  auto [row, col] = pm.find("Help");
  auto [fileRow, fileCol] = pm.find("File");
  EXPECT_EQ(row, fileRow);
  // "Help" is 4 letters with 2 cells allowed after it, so col + 6 must be 70: the word starts at
  // column 64.
  EXPECT_EQ(col + 4 + 2, 1 + 70 - 1) << pm.line(row);
  EXPECT_LT(fileCol, 10);
}

TEST_F(MenuTest, F1OnAHighlightedItemAsksForItsHelp) {
  std::vector<pm::HelpRequest> requests;
  pm::SetHelpHook([&](const pm::HelpRequest& r) {
    requests.push_back(r);
    return true;
  });
  // Gives the frame a known id, which the last request must carry as idWindow.
  WinSetWindowUShort(frame, QWS_ID, 1);
  pm.alt(U'f');
  pm.key(display::Key::F1);
  EXPECT_EQ(pm.find("Open...").first, -1) << "help ends the menu";
  // F10 highlights File without opening it, so this F1 asks about the submenu's own item rather
  // than one inside it.
  pm.key(display::Key::F10);
  pm.key(display::Key::F1);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
  pm.key(display::Key::F1);
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].idItem, kMenuOpen);
  EXPECT_EQ(requests[1].idItem, kMenuFile);
  EXPECT_EQ(requests[2].idItem, 0) << "outside the menu: the window's own help";
  EXPECT_EQ(requests[2].idWindow, 1);
  EXPECT_EQ(requests[2].hwndActive, frame);
}

// Runs the same keys in each rendition, so it checks the popup's items and highlight instead of
// looking for text on the screen.
template <class Pm>
class MenuKeysIn : public DialogTestIn<Pm> {
 protected:
  void SetUp() override {
    DialogTestIn<Pm>::SetUp();
    frame = this->MakeMainWindow(&client);
    Log().clear();
  }
  HWND Focus() { return WinQueryFocus(HWND_DESKTOP, FALSE); }
  // The open pull-down or system menu, or null.
  pm::menus::Popup* Open() {
    // An open popup is found through the focus it holds; with the focus on the bar or the client
    // the class differs and the result is null.
    const pm::Window* w = pm::Find(Focus());
    return w && w->className == pm::kPopupClass ? pm::menus::PopupOf(w->hwnd) : nullptr;
  }
  // Gives 0 when nothing is open, so a failed opening shows as a wrong id and not as a null
  // dereference.
  SHORT FirstId() { return Open() ? (*Open()->items)[0].id : 0; }
  std::vector<SHORT> Commands() {
    std::vector<SHORT> ids;
    for (const Seen& s : LogOf({WM_COMMAND})) ids.push_back(static_cast<SHORT>(s.mp1));
    return ids;
  }
  HWND frame = 0, client = 0;
};
TYPED_TEST_SUITE(MenuKeysIn, Renditions, RenditionName);

TYPED_TEST(MenuKeysIn, KeysWorkTheBarItsPullDownsAndTheSystemMenu) {
  auto& pm = this->pm;
  const HWND bar = WinWindowFromID(this->frame, FID_MENU);
  pm.alt(U'f');
  ASSERT_EQ(this->FirstId(), kMenuOpen);
  EXPECT_EQ(this->Open()->hilite, 0);
  // The highlight is an index that counts the separator: Open is 0, the separator 1, Quit 2. A
  // disabled item can be highlighted, Enter on it leaves the pull-down open, and the next Down
  // wraps to 0.
  pm.key(display::Key::Down);
  EXPECT_EQ(this->Open()->hilite, 2) << "past the separator";
  pm.key(display::Key::Enter);
  EXPECT_TRUE(this->Commands().empty()) << "Quit is disabled";
  pm.key(display::Key::Down);
  EXPECT_EQ(this->Open()->hilite, 0) << "round to the top";
  pm.key(display::Key::Right);
  EXPECT_EQ(this->FirstId(), kMenuAbout);
  pm.key(display::Key::Esc);
  EXPECT_EQ(this->Focus(), bar);
  pm.key(display::Key::Esc);
  EXPECT_EQ(this->Focus(), this->client);

  pm.key(display::Key::F10);
  // Left from File, the first item, goes round to the bar's other end, where Help is.
  pm.key(display::Key::Left);
  pm.key(display::Key::Enter);
  EXPECT_EQ(this->FirstId(), kMenuAbout);
  pm.key(display::Key::Enter);
  EXPECT_EQ(this->Commands(), std::vector<SHORT>{kMenuAbout});
  EXPECT_EQ(this->Focus(), this->client);

  pm.charKey(U' ', true);
  // Item ids are SHORT, so the constant is cast alike to compare equal.
  ASSERT_EQ(this->FirstId(), static_cast<SHORT>(SC_RESTORE));
  EXPECT_EQ(this->Open()->hilite, 1) << "Restore is disabled: Move is the first to choose";
  // The system menu has no bar to fall back to: one Esc returns straight to the client.
  pm.key(display::Key::Esc);
  EXPECT_EQ(this->Open(), nullptr);
  EXPECT_EQ(this->Focus(), this->client);
}

}  // namespace
}  // namespace testing_pm
