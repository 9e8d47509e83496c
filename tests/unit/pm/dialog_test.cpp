// Dialogs: the modal loop and its owner, default processing of Enter, Esc and WM_COMMAND,
// WM_INITDLG and the focus rule, tab order, radio groups, mnemonics, missing ids, help.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/pm/dlgunits.h"
#include "platform/pm/look/look.h"
#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

// Drives dialogs with injected keys, clicks and direct Win calls, then checks focus, commands,
// texts and the drawn screen. Most tests load kDialog or kWarning through TestDlgProc, which logs
// each message and keeps the commands in Script(). Modal calls return only when their dialog ends,
// so their input is queued first; tests that load a dialog with WinLoadDlg mostly send a key and
// look at the result at once. Script() and the log are shared by the whole program: SetUp clears
// them, and a test that loops over cases must clear what it counts itself. The typed tests run in
// both renditions, while those on DialogTest run in cells only.
struct ModalCase {
  const char* name;
  std::vector<display::KeyEvent> keys;
  USHORT result;
};

// Builds the event without sending it, so that a case can hold its keys until the moment they are
// queued.
display::KeyEvent K(display::Key k, bool shift = false) {
  display::KeyEvent e;
  e.key = k;
  e.shift = shift;
  return e;
}
// With alt set the character is a mnemonic that works from any control, also from an entry field
// that would otherwise take it as text.
display::KeyEvent C(char32_t ch, bool alt = false) {
  display::KeyEvent e;
  e.key = display::Key::Char;
  e.ch = ch;
  e.alt = alt;
  return e;
}

// The keyboard and focus rules of dialogs hold in either rendition.
template <class Pm>
using DialogInBoth = DialogTestIn<Pm>;
// This must stand before the first TYPED_TEST of the suite. The base class depends on Pm, so the
// tests reach its members through this->.
TYPED_TEST_SUITE(DialogInBoth, Renditions, RenditionName);

// The key comes from the queue, the button turns it into WM_COMMAND, TestDlgProc records that and
// passes it to WinDefDlgProc, which ends the loop with the command's id as the result.
TYPED_TEST(DialogInBoth, ModalDialogEndsWithTheCommandAndGivesTheOwnerBack) {
  using display::Key;
  // The focus starts on the entry field, the first tab stop. Enter there goes to Ok, which has
  // BS_DEFAULT; BackTab wraps round to Cancel, the last stop, and Enter then presses that one
  // instead.
  const std::vector<ModalCase> cases = {
      {"Enter presses the default button", {K(Key::Enter)}, kIdOk},
      {"Esc cancels", {K(Key::Esc)}, DID_CANCEL},
      {"Enter presses the focused push button", {K(Key::BackTab), K(Key::Enter)}, kIdCancel},
      {"a mnemonic presses its button", {C(U'c', true)}, kIdCancel},
  };
  HWND client = 0;
  const HWND frame = this->MakeMainWindow(&client);
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Commands pile up in the script, so without a fresh one the second case would find two of
    // them.
    Script() = DialogScript{};
    // Only with an owner set does TestDlgProc note at each command whether that window is enabled;
    // the check of ownerEnabledAtCommand below needs the entry.
    Script().owner = frame;
    // WinDlgBox does not return before the dialog has ended, so its keys must be waiting in the
    // queue when it starts.
    for (const display::KeyEvent& k : c.keys) this->pm.backend().injectKey(k);
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    // The owner passed is the client, yet it is the frame around it that gets disabled and enabled
    // again.
    const USHORT result = WinDlgBox(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr);
    EXPECT_EQ(result, c.result);
    ASSERT_EQ(Script().commands.size(), 1u);
    EXPECT_EQ(Script().commands[0], c.result);
    EXPECT_FALSE(Script().ownerEnabledAtCommand[0]) << "the owner is disabled while the dialog runs";
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), frame);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP, FALSE), client);
  }
}

TEST_F(DialogTest, TheFocusedPushButtonIsDrawnAsTheDefault) {
  // WinLoadDlg returns with the dialog shown and the focus on the entry field, so Ok carries the
  // default's brackets at first.
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  EXPECT_NE(pm.find("<  Ok   >").first, -1) << pm.screenText();
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, kIdCancel));
  EXPECT_NE(pm.find("<Cancel >").first, -1) << pm.screenText();
  EXPECT_EQ(pm.find("<  Ok   >").first, -1);
  // Cancel is the last tab stop, so Tab wraps to the entry field, which is no push button.
  pm.key(display::Key::Tab);
  EXPECT_NE(pm.find("<  Ok   >").first, -1) << "back on the default once the focus leaves the buttons";
  EXPECT_EQ(pm.find("<Cancel >").first, -1);
  WinDestroyWindow(dialog);
}

TYPED_TEST(DialogInBoth, ModalDialogIgnoresADisabledDefaultButton) {
  Script().passCommands = true;
  // Disable Ok from WM_INITDLG through the focus hook: Enter then does nothing, Esc ends.
  Script().initResult = MRFROMLONG(FALSE);
  // Loading and running are separate steps here, which leaves room to disable Ok after WM_INITDLG
  // and before the loop reads its first key.
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  WinEnableWindow(WinWindowFromID(dialog, kIdOk), FALSE);
  // Press only queues the key. Both keys wait until WinProcessDlg below reads them in order.
  this->Press(display::Key::Enter);
  this->Press(display::Key::Esc);
  EXPECT_EQ(WinProcessDlg(dialog), DID_CANCEL);
  // The list holds the Esc alone: the Enter before it produced no command at all, not even one
  // that was ignored.
  EXPECT_EQ(Script().commands, std::vector<USHORT>{DID_CANCEL});
  WinDestroyWindow(dialog);
}

// The three commands come by three ways: Enter through the default button, Esc, and a message sent
// straight to the procedure. All are passed on to WinDefDlgProc, which would end a modal dialog.
TYPED_TEST(DialogInBoth, ModelessDialogGetsCommandsButIsNeverHiddenByDefaultProcessing) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  ASSERT_NE(dialog, 0u);
  this->pm.key(display::Key::Enter);
  this->pm.key(display::Key::Esc);
  WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(kIdCancel), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  this->pm.pump();
  EXPECT_EQ(Script().commands, (std::vector<USHORT>{kIdOk, DID_CANCEL, kIdCancel}));
  EXPECT_TRUE(WinIsWindowVisible(dialog));
  EXPECT_TRUE(WinIsWindow(this->pm.hab(), dialog));
  EXPECT_TRUE(WinDismissDlg(dialog, 5));
  EXPECT_FALSE(WinIsWindowVisible(dialog)) << "an explicit dismiss hides a modeless dialog";
  // Dismissing hides the window but does not destroy it, so the test still has to.
  WinDestroyWindow(dialog);
}

TYPED_TEST(DialogInBoth, InitDialogCarriesTheCreationDataAndTheFocusRule) {
  int data = 0;
  struct Case {
    MRESULT result;
    USHORT focusAtInit;
    USHORT expectedFocus;
  };
  // With FALSE the focus goes to the first tab stop, even if the procedure had put it on Cancel;
  // only TRUE keeps the procedure's choice.
  const Case cases[] = {
      {MRFROMLONG(FALSE), 0, kIdEntry},
      {MRFROMLONG(FALSE), kIdCancel, kIdEntry},
      {MRFROMLONG(TRUE), kIdCancel, kIdCancel},
  };
  for (const Case& c : cases) {
    // The log must be empty for each case, or the count of one WM_INITDLG below would also take in
    // the earlier dialogs.
    ResetLog();
    Script() = DialogScript{};
    Script().initResult = c.result;
    Script().focusAtInit = c.focusAtInit;
    // Only the address of data matters: it must arrive unchanged in mp2 of WM_INITDLG.
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, &data);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(Script().createParams, &data);
    EXPECT_EQ(WinQueryWindowUShort(dialog, QWS_ID), kDialogId);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP, FALSE), dialog);
    EXPECT_EQ(this->FocusId(), c.expectedFocus);
    const auto inits = LogOf({WM_INITDLG});
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].mp2, reinterpret_cast<uintptr_t>(&data));
    WinDestroyWindow(dialog);
  }
}

// Typing replaces the text of a field that got the first focus or was reached by Tab or
// Shift+Tab, also when the procedure set the text after focusing the field; a click places the
// cursor.
TEST_F(DialogTest, AFieldReachedByFirstFocusOrTabHasItsTextSelected) {
  // TRUE keeps the focus the procedure sets. TestDlgProc focuses the field first and sets its text
  // after that, so the selection has to cover text that came later than the focus.
  Script().initResult = MRFROMLONG(TRUE);
  Script().focusAtInit = kIdEntry;
  Script().entryTextAtInit = "*.*";
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  const HWND entry = WinWindowFromID(dialog, kIdEntry);
  auto text = [&] {
    char buffer[81] = "";
    WinQueryWindowText(entry, sizeof buffer, buffer);
    return std::string(buffer);
  };
  pm.type("*.txt");
  EXPECT_EQ(text(), "*.txt") << "first focus";
  // Going round by Tab until the field comes up again keeps this step independent of the number of
  // stops.
  do pm.key(display::Key::Tab);
  while (FocusId() != kIdEntry);
  pm.type("a");
  EXPECT_EQ(text(), "a") << "Tab";
  // One step away and one back, so that the field is entered from the control behind it.
  pm.key(display::Key::Tab);
  pm.key(display::Key::BackTab);
  ASSERT_EQ(FocusId(), kIdEntry);
  pm.type("b");
  EXPECT_EQ(text(), "b") << "Shift+Tab";
  // None of the dialog's labels has a small b, so the search lands in the field. It gives the row
  // first, while click takes the column first.
  auto [row, col] = pm.find("b");
  pm.click(col, row);
  // The click put the cursor before the b, hence "cb". Had the text still been selected, the c
  // would have replaced it.
  pm.type("c");
  EXPECT_EQ(text(), "cb") << "a click places the cursor";
  WinDestroyWindow(dialog);
}

// Enter presses the default button from any control that does not use it, the focused push
// button itself, and in a dialog without a default its only push button.
TYPED_TEST(DialogInBoth, EnterPressesTheDefaultButtonFromAnyControl) {
  // Commands are recorded and stop there: the procedure returns 0 and WinDefDlgProc never sees
  // them, so the dialog stays as it is from case to case.
  Script().passCommands = false;
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  struct Case {
    USHORT focus;
    USHORT pressed;
  };
  // The first three controls have no use for Enter and leave it to Ok; Cancel is itself a push
  // button and takes it.
  const Case cases[] = {{kIdEntry, kIdOk}, {kIdRadio2, kIdOk}, {kIdCheck, kIdOk}, {kIdCancel, kIdCancel}};
  for (const Case& c : cases) {
    Script().commands.clear();
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, c.focus));
    this->pm.key(display::Key::Enter);
    EXPECT_EQ(Script().commands, std::vector<USHORT>{c.pressed}) << c.focus;
  }
  WinDestroyWindow(dialog);
  Script().commands.clear();
  const HWND warning = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kWarningId, nullptr);
  // Ok comes first in the warning's template and has the first focus. Tab leaves it, so that Enter
  // is tried from the entry field and not on the button.
  this->pm.key(display::Key::Tab);
  ASSERT_EQ(this->FocusId(), kIdEntry);
  this->pm.key(display::Key::Enter);
  EXPECT_EQ(Script().commands, std::vector<USHORT>{kIdOk}) << "the warning's only button";
  WinDestroyWindow(warning);
}

TEST_F(DialogTest, TheCursorStandsOnEveryControlThatHasTheFocus) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  pm.pump();
  SWP d{};
  WinQueryWindowPos(dialog, &d);
  for (int step = 0; step < 6; ++step) {
    const HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    SWP c{};
    WinQueryWindowPos(focus, &c);
    // Window positions count up from the bottom and cursor rows down from the top of 25 rows. A
    // one-row control whose y on the desktop is 5 has its top row at 24 - 5 = 19.
    const int x0 = d.x + c.x, top = 24 - (d.y + c.y + c.cy - 1);
    SCOPED_TRACE(FocusId());
    EXPECT_TRUE(pm.backend().cursorVisible());
    EXPECT_EQ(pm.backend().cursorY(), top);
    EXPECT_GE(pm.backend().cursorX(), x0);
    EXPECT_LT(pm.backend().cursorX(), x0 + c.cx);
    pm.key(display::Key::Tab);
  }
  WinDestroyWindow(dialog);
}

TYPED_TEST(DialogInBoth, TabVisitsTabStopsInTemplateOrderAndARadioGroupOnce) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  // The group is entered at its checked button, so checking the second one tells this apart from
  // simply entering at the first.
  WinSendDlgItemMsg(dialog, kIdRadio2, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  ASSERT_EQ(this->FocusId(), kIdEntry);
  const USHORT forward[] = {kIdRadio2, kIdCheck, kIdOk, kIdCancel, kIdEntry};
  for (USHORT id : forward) {
    this->pm.key(display::Key::Tab);
    EXPECT_EQ(this->FocusId(), id);
  }
  const USHORT backward[] = {kIdCancel, kIdOk, kIdCheck, kIdRadio2, kIdEntry};
  for (USHORT id : backward) {
    // Shift+Tab is sent here as Tab with the shift flag, elsewhere as Key::BackTab; both forms
    // must step back.
    this->pm.key(display::Key::Tab, true);
    EXPECT_EQ(this->FocusId(), id);
  }
  WinDestroyWindow(dialog);
}

// The group runs from the group box, which has WS_GROUP, up to the check box, the next control
// with that style. Its first member is therefore a static that the arrows must skip.
TYPED_TEST(DialogInBoth, ArrowsMoveWithinTheRadioGroupAndCheckTheButton) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  WinSendDlgItemMsg(dialog, kIdRadio1, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, kIdRadio1));
  auto checked = [dialog](USHORT id) { return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, MPVOID, MPVOID)); };
  this->pm.key(display::Key::Down);
  EXPECT_EQ(this->FocusId(), kIdRadio2);
  EXPECT_EQ(checked(kIdRadio2), 1);
  EXPECT_EQ(checked(kIdRadio1), 0);
  this->pm.key(display::Key::Down);
  this->pm.key(display::Key::Down);
  EXPECT_EQ(this->FocusId(), kIdRadio1) << "the group wraps; the group box is passed over";
  EXPECT_EQ(checked(kIdRadio1), 1);
  // From the first button Up wraps to the third; with that one disabled it goes on to the second.
  WinEnableWindow(WinWindowFromID(dialog, kIdRadio3), FALSE);
  this->pm.key(display::Key::Up);
  EXPECT_EQ(this->FocusId(), kIdRadio2) << "a disabled radio button is passed over";
  EXPECT_EQ(checked(kIdRadio3), 0);
  WinDestroyWindow(dialog);
}

TYPED_TEST(DialogInBoth, MnemonicsFocusAndPressButDisabledControlsNeverAct) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, kIdOk));
  this->pm.alt(U'n');
  EXPECT_EQ(this->FocusId(), kIdEntry) << "a label's mnemonic goes to the control after it";
  // The check box is not only focused but also toggled, from 0 to 1, and sends no WM_COMMAND, as
  // the empty list further down shows.
  this->pm.alt(U'h');
  EXPECT_EQ(this->FocusId(), kIdCheck);
  EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(dialog, kIdCheck, BM_QUERYCHECK, MPVOID, MPVOID)), 1);
  // The tilde in this file name looks just like a mnemonic mark before the 1.
  WinSetDlgItemText(dialog, kIdEntry, "C:\\PROGRA~1");
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(dialog, kIdCheck));
  // The check box has the focus and takes no text, so a plain character without Alt is tried as a
  // mnemonic.
  this->pm.charKey(U'1');
  EXPECT_EQ(this->FocusId(), kIdCheck) << "an entry field's text is no label";
  WinEnableWindow(WinWindowFromID(dialog, kIdCancel), FALSE);
  this->pm.charKey(U'c');
  EXPECT_EQ(this->FocusId(), kIdCheck);
  EXPECT_TRUE(Script().commands.empty());
  // The same key now works, so it was the disabled state and nothing else that held it back
  // before.
  WinEnableWindow(WinWindowFromID(dialog, kIdCancel), TRUE);
  this->pm.charKey(U'c');
  EXPECT_EQ(Script().commands, std::vector<USHORT>{kIdCancel});
  WinDestroyWindow(dialog);
}

TEST_F(DialogTest, MissingIdsGiveNoWindowAndHaveNoEffect) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  // No control of kDialog has the id 4405. The calls below must bear both the missing id and the
  // null handle it gives.
  EXPECT_EQ(WinWindowFromID(dialog, 4405), 0u);
  EXPECT_EQ(WinSendDlgItemMsg(dialog, 4405, BM_SETCHECK, MPFROMSHORT(1), MPVOID), nullptr);
  EXPECT_FALSE(WinSetDlgItemText(dialog, 4405, "x"));
  // Text put in beforehand shows that a failed query leaves the caller's buffer alone and does not
  // empty it.
  char buffer[8] = "keep";
  EXPECT_EQ(WinQueryDlgItemText(dialog, 4405, sizeof buffer, buffer), 0);
  EXPECT_STREQ(buffer, "keep");
  ULONG rgb = 0;
  EXPECT_FALSE(WinSetPresParam(WinWindowFromID(dialog, 4405), PP_FOREGROUNDCOLOR, sizeof rgb, &rgb));
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, 9999, nullptr), 0u) << "no such template";
  WinDestroyWindow(dialog);
}

TEST_F(DialogTest, ItemTextsRoundTripAndAreCutToTheBuffer) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  EXPECT_TRUE(WinSetDlgItemText(dialog, kIdEntry, "*.TXT"));
  char buffer[81];
  EXPECT_EQ(WinQueryDlgItemText(dialog, kIdEntry, sizeof buffer, buffer), 5);
  EXPECT_STREQ(buffer, "*.TXT");
  // The size counts the closing null: three bytes hold two characters of "*.TXT", and the result
  // is the two copied.
  char small[3];
  EXPECT_EQ(WinQueryDlgItemText(dialog, kIdEntry, sizeof small, small), 2);
  EXPECT_STREQ(small, "*.");
  WinDestroyWindow(dialog);
}

TYPED_TEST(DialogInBoth, F1AndHelpButtonsGoToTheHelpHook) {
  std::vector<pm::HelpRequest> requests;
  // The hook holds a reference to the local list; TearDown removes it before the next test.
  pm::SetHelpHook([&](const pm::HelpRequest& r) {
    requests.push_back(r);
    return true;
  });
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TestDlgProc, 0, kDialogId, nullptr);
  this->pm.key(display::Key::F1);
  WinPostMsg(dialog, WM_HELP, MPFROMSHORT(1010), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  this->pm.pump();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].hwndActive, dialog);
  EXPECT_EQ(requests[0].idWindow, kDialogId);
  EXPECT_EQ(requests[0].idItem, kIdEntry);
  EXPECT_EQ(requests[1].idWindow, kDialogId);
  // F1 names the control with the focus, whereas WM_HELP from a button asks about the dialog as a
  // whole and gives item 0.
  EXPECT_EQ(requests[1].idItem, 0);
  WinDestroyWindow(dialog);
}

TEST_F(DialogTest, MessageBoxIsModalAndAnswersOk) {
  HWND client = 0;
  const HWND frame = MakeMainWindow(&client);
  // Starts as true, so the test also fails if the reaction below never runs.
  bool ownerEnabled = true;
  std::string shown;
  // The box runs its own loop: look at the screen from inside it through a posted message.
  Reactions()[{client, WM_USER + 9}] = [&](MPARAM, MPARAM) {
    ownerEnabled = WinIsWindowEnabled(frame);
    shown = pm.screenText();
    // Queued for the box's own loop, which reads it once this reaction has returned; without it
    // WinMessageBox would not come back.
    Press(display::Key::Enter);
    return MRFROMLONG(0);
  };
  // Posted ahead of the box, because only the box's loop can deliver it while WinMessageBox is
  // running.
  WinPostMsg(client, WM_USER + 9, MPVOID, MPVOID);
  // 300 letters without a blank: the text can't be wrapped between words and has to be broken
  // inside one.
  const std::string longText(300, 'x');
  const USHORT result = WinMessageBox(HWND_DESKTOP, client, ("Drive A: is not responding " + longText).c_str(),
                                      "Kesto Error", 0, MB_OK | MB_ICONEXCLAMATION);
  EXPECT_EQ(result, MBID_OK);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(WinIsWindowEnabled(frame));
  EXPECT_NE(shown.find("Kesto Error"), std::string::npos);
  EXPECT_NE(shown.find("Drive A: is not responding"), std::string::npos);
  EXPECT_NE(shown.find("(!)"), std::string::npos);
  EXPECT_NE(shown.find("OK"), std::string::npos);
  // Lines are UTF-8, where a line-drawing character takes three bytes, so 80 columns may need up
  // to 240.
  for (const std::string& line : pm.screen()) EXPECT_LE(line.size(), 80u * 3);
}

TEST_F(DialogTest, DialogUnitsMapToCellsWithoutOverlaps) {
  const pm::DialogLayout layout = pm::look::Current().layoutDialog(kDialog);
  // The template is 160 by 80 units; at 4 units a column and 8 a row that makes 40 by 10 cells.
  EXPECT_EQ(layout.cx, 40);
  EXPECT_EQ(layout.cy, 10);
  ASSERT_EQ(layout.controls.size(), kDialog.cControls);
  for (size_t i = 0; i < layout.controls.size(); ++i) {
    const pm::CellRect& r = layout.controls[i];
    // One cell on every side belongs to the dialog's border, and no control may reach into it.
    EXPECT_GE(r.x, 1);
    EXPECT_GE(r.y, 1);
    EXPECT_LE(r.x + r.cx, layout.cx - 1);
    EXPECT_LE(r.y + r.cy, layout.cy - 1);
    if (pm::IsOneRowControl(kControls[i])) {
      EXPECT_EQ(r.cy, 1);
    }
  }
  EXPECT_EQ(layout.controls[0].y, layout.controls[1].y) << "a label shares its field's row";
  // Entry 2 of kControls is the group box and 3 to 5 are its radio buttons; a change of that order
  // must be followed here.
  const pm::CellRect box = layout.controls[2];
  for (int i = 3; i <= 5; ++i) {
    EXPECT_GT(layout.controls[i].y, box.y) << "inside the group box";
    EXPECT_LT(layout.controls[i].y, box.y + box.cy - 1);
  }
}

TEST(DialogUnits, MapDlgPointsUsesFourUnitsAColumnAndEightARow) {
  struct Case {
    LONG x, y, cellX, cellY;
  };
  // Values go to the nearest cell, with halves up: 2 / 4 = 0.5 gives 1, 190 / 8 = 23.75 gives 24,
  // 193 / 8 = 24.125 gives 24, and 1 / 4 gives 0.
  const Case cases[] = {{0, 0, 0, 0}, {2, 193, 1, 24}, {280, 190, 70, 24}, {4, 8, 1, 1},
                        {1, 3, 0, 0}, {6, 12, 2, 2},   {-4, -8, -1, -1}};
  for (const Case& c : cases) {
    POINTL p{c.x, c.y};
    EXPECT_TRUE(WinMapDlgPoints(HWND_DESKTOP, &p, 1, TRUE));
    EXPECT_EQ(p.x, c.cellX) << c.x;
    EXPECT_EQ(p.y, c.cellY) << c.y;
  }
  // The way back only multiplies, 3 * 4 and 2 * 8, so it needs no rounding.
  POINTL back{3, 2};
  WinMapDlgPoints(HWND_DESKTOP, &back, 1, FALSE);
  EXPECT_EQ(back.x, 12);
  EXPECT_EQ(back.y, 16);
}

}  // namespace
}  // namespace testing_pm
