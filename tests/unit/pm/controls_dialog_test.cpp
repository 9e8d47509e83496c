// The controls inside a real dialog, driven by keys and clicks through the headless display.
#include <string>
#include <vector>

#include "controls_fixture.h"

namespace controls_test {
namespace {

constexpr USHORT kDialog = 4000;
constexpr ULONG kField = WS_VISIBLE | WS_TABSTOP | ES_MARGIN | ES_AUTOSCROLL;

// The order of the items matters: the static text is no tab stop, so the first field, 2005, gets
// the focus when the dialog opens, and Tab goes on to 2006. WS_GROUP starts a new group at "Ok"
// and at the list.
const DLGCONTROL kItems[] = {
    {WC_STATIC, WS_VISIBLE | WS_GROUP | SS_TEXT | DT_RIGHT, 0xFFFF, "File Specification:", 5, 70, 98, 8},
    {WC_ENTRYFIELD, kField, 2005, " ", 109, 70, 140, 8},
    {WC_ENTRYFIELD, kField, 2006, "C:\\KESTO", 109, 58, 140, 8},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT, 1003, "Ok", 141, 1, 38, 13},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 1006, "E~xit", 181, 1, 38, 13},
    {WC_LISTBOX, WS_VISIBLE | WS_TABSTOP | WS_GROUP | LS_MULTIPLESEL | LS_HORZSCROLL, 2004, "", 7, 17, 250, 34},
};
const DLGTEMPLATE kTemplate = {kDialog,      "Controls",  WS_VISIBLE | WS_CLIPSIBLINGS | FS_DLGBORDER,
                               FCF_TITLEBAR, 8,           7,
                               262,          90,          kItems,
                               sizeof kItems / sizeof kItems[0]};
// The template, its items and this table are reached through pointers, so they have static
// lifetime and outlast the binding made in SetUp().
const RESOURCE kResources[] = {{RT_DIALOG, kDialog, &kTemplate, sizeof kTemplate}};
const RESOURCEMODULE kModule = {kResources, 1};

// Records what the controls report and answers it here, so that a button press does not reach
// WinDefDlgProc, whose usual answer to WM_COMMAND is to dismiss the dialog the test still needs.
MRESULT DialogProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CONTROL || msg == WM_COMMAND) {
    OwnerProc(hwnd, msg, mp1, mp2);
    return MRFROMSHORT(0);
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class ControlsDialogTest : public ControlsTest {
 protected:
  // The resources must be bound before WinLoadDlg can find kDialog by its number. The pump and the
  // clear come last, so that messages from opening the dialog do not count in a test.
  void SetUp() override {
    ControlsTest::SetUp();
    WinBindResources(&kModule);
    dialog_ = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, DialogProc, NULLHANDLE, kDialog, nullptr);
    ASSERT_NE(dialog_, NULLHANDLE);
    pm_->pump();
    Notices().clear();
  }
  // Undoes SetUp() in reverse: the dialog goes before its resources are unbound and before the
  // base class destroys the owner window.
  void TearDown() override {
    WinDestroyWindow(dialog_);
    WinBindResources(nullptr);
    ControlsTest::TearDown();
  }
  HWND Item(USHORT id) const { return WinWindowFromID(dialog_, id); }
  HWND Focus() const { return WinQueryFocus(HWND_DESKTOP, FALSE); }
  // The answer packs both ends of the selection in one result: the start in the low half, the end
  // in the high half.
  std::pair<USHORT, USHORT> Selection(USHORT id) const {
    const MRESULT mr = WinSendMsg(Item(id), EM_QUERYSEL, MPVOID, MPVOID);
    return {SHORT1FROMMR(mr), SHORT2FROMMR(mr)};
  }

  HWND dialog_ = NULLHANDLE;
};

TEST_F(ControlsDialogTest, TabSelectsTheFieldAndTypingReplacesIt) {
  ASSERT_EQ(Focus(), Item(2005));
  pm_->type("*.txt");
  EXPECT_EQ(Text(Item(2005)), "*.txt") << "the blank was selected and is replaced";
  pm_->key(display::Key::Tab);
  EXPECT_EQ(Focus(), Item(2006));
  // Tab selected the whole text, and "C:\KESTO" has 8 characters.
  EXPECT_EQ(Selection(2006), (std::pair<USHORT, USHORT>{0, 8}));
  // End drops the selection, Backspace removes the O, Shift+Left selects the T and x replaces it:
  // "C:\KESTO" becomes "C:\KEST", then "C:\KESx".
  pm_->key(display::Key::End);
  pm_->key(display::Key::Backspace);
  pm_->key(display::Key::Left, true);
  pm_->type("x");
  EXPECT_EQ(Text(Item(2006)), "C:\\KESx");
  pm_->key(display::Key::Tab, true);
  EXPECT_EQ(Selection(2005), (std::pair<USHORT, USHORT>{0, 5})) << "Shift+Tab selects too";
}

TEST_F(ControlsDialogTest, ButtonsAnswerSpaceEnterAndMnemonics) {
  WinSetFocus(HWND_DESKTOP, Item(1006));
  pm_->charKey(U' ');
  pm_->key(display::Key::Enter);
  // Alt+X finds "E~xit" by the letter after the tilde, so button 1006 is pressed a third time.
  pm_->charKey(U'x', true);
  WinSetFocus(HWND_DESKTOP, Item(2005));
  pm_->key(display::Key::Enter);
  pm_->pump();
  EXPECT_EQ(Notices(), (std::vector<Notice>{{WM_COMMAND, 1006, CMDSRC_PUSHBUTTON},
                                            {WM_COMMAND, 1006, CMDSRC_PUSHBUTTON},
                                            {WM_COMMAND, 1006, CMDSRC_PUSHBUTTON},
                                            {WM_COMMAND, 1003, CMDSRC_PUSHBUTTON}}))
      << "Space and Enter press the focused button, Alt+X Exit, Enter in a field the default";
}

TEST_F(ControlsDialogTest, ListTakesArrowsSpaceAndClicks) {
  const HWND list = Item(2004);
  for (const char* entry : {"C:\\ONE", "C:\\TWO", "C:\\THREE", "C:\\FOUR", "C:\\FIVE"})
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(entry));
  WinSetFocus(HWND_DESKTOP, list);
  // Space marks entry 0, two Downs move the cursor to entry 2 without marking, and the second
  // Space marks that one. The click then adds entry 3.
  pm_->charKey(U' ');
  pm_->key(display::Key::Down);
  pm_->key(display::Key::Down);
  pm_->charKey(U' ');
  EXPECT_EQ(Focus(), list) << "arrows stay in the list";
  const auto four = pm_->find("C:\\FOUR");
  ASSERT_NE(four.first, -1);
  pm_->click(four.second + 1, four.first);
  std::vector<SHORT> chain;
  // Each query passes the last index found and gets the next selected one; LIT_FIRST starts the
  // walk and LIT_NONE ends it.
  for (SHORT i = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
       i != LIT_NONE;
       i = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(i), MPVOID))))
    chain.push_back(i);
  EXPECT_EQ(chain, (std::vector<SHORT>{0, 2, 3}));
  pm_->key(display::Key::Enter);
  pm_->pump();
  // Only the last notice is compared, because the list has sent notices of its own before it.
  EXPECT_EQ(Notices().back(), (Notice{WM_COMMAND, 1003, CMDSRC_PUSHBUTTON})) << "Enter: the default";
}

}  // namespace
}  // namespace controls_test
