// The preferences dialogs over a tool, the About box and the deletion confirmations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/about.h"
#include "app/kesto.h"
#include "app_fixture.h"
#include "dialogs/globals.h"
#include "dialogs/okcancel.h"
#include "dialogs/prefs.h"
#include "resources/controls.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace app_test {
namespace {

class Dialogs : public AppTest {
 protected:
  void SetUp() override {
    Start();
    Restore();
    hwndActiveTool = WinLoadDlg(HWND_DESKTOP, hwndClient, StandInToolProc, 0, IDD_STANDIN, nullptr);
    ASSERT_NE(hwndActiveTool, 0u);
    pm.pump();
  }
  // Opens a preferences dialog as a tool's Options... does.
  HWND OpenPrefs(USHORT id) {
    // The test stores the handle in the global itself; ExpectToolBack later expects 0 there, so
    // clearing it belongs to the dialog's way out.
    hwndPrefs = WinLoadDlg(HWND_DESKTOP, hwndActiveTool, PREFERENCESPROC, 0, id, nullptr);
    pm.pump();
    return hwndPrefs;
  }
  bool Checked(HWND dlg, USHORT id) {
    // BM_QUERYCHECK can also answer 2 for an indeterminate box; comparing with 1 counts that as
    // not checked.
    return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) == 1;
  }
  void Click(HWND dlg, USHORT id) {
    WinSendDlgItemMsg(dlg, id, BM_CLICK, MPVOID, MPVOID);
    // A button tells its dialog of the click by a posted message, so nothing the dialog does in
    // answer can be checked before the queue is pumped.
    pm.pump();
  }
  // The tool dialog is back: enabled, shown, with the focus.
  void ExpectToolBack(HWND prefs) {
    // The global is already 0 by now, which is why callers pass the handle they kept from
    // OpenPrefs.
    EXPECT_EQ(hwndPrefs, 0u);
    EXPECT_FALSE(WinIsWindow(pm.hab(), prefs));
    EXPECT_TRUE(WinIsWindowEnabled(hwndActiveTool));
    EXPECT_TRUE(WinIsWindowVisible(hwndActiveTool));
    HWND focus = WinQueryFocus(HWND_DESKTOP, FALSE);
    // The focus may rest on the dialog itself or on one of its direct child controls; either
    // counts as the tool having it.
    EXPECT_TRUE(focus == hwndActiveTool ||
                WinQueryWindow(focus, QW_PARENT, FALSE) == hwndActiveTool);
  }
};

TEST_F(Dialogs, PreferencesShowTheSettingsWithTheToolOutOfTheWay) {
  // The flags are a mix of 1 and 0, so a dialog that checks all of its boxes, or none, fails.
  activeSettings.scope = IDC_SCOPE_DRIVE;
  activeSettings.caseSensitive = 1;
  activeSettings.hiddenFiles = 1;
  activeSettings.systemFiles = 0;
  activeSettings.readOnlyFiles = 1;
  HWND prefs = OpenPrefs(IDD_TEXTSEARCHPREFS);
  ASSERT_NE(prefs, 0u);
  EXPECT_FALSE(WinIsWindowEnabled(hwndActiveTool));
  EXPECT_FALSE(WinIsWindowVisible(hwndActiveTool));
  EXPECT_TRUE(Checked(prefs, IDC_SCOPE_DRIVE));
  EXPECT_FALSE(Checked(prefs, IDC_SCOPE_CHILDREN));
  EXPECT_TRUE(Checked(prefs, IDC_CASESENSITIVE));
  EXPECT_TRUE(Checked(prefs, IDC_HIDDENFILES));
  EXPECT_FALSE(Checked(prefs, IDC_SYSTEMFILES));
  EXPECT_TRUE(Checked(prefs, IDC_READONLYFILES));
  EXPECT_NE(pm.screenText().find("Text Search Preferences"), std::string::npos);
  EXPECT_EQ(pm.screenText().find("Stand-in Tool"), std::string::npos);
}

TEST_F(Dialogs, OkStoresTheChoicesAndLeavesFlagsWithoutABox) {
  activeSettings.scope = IDC_SCOPE_CHILDREN;
  activeSettings.hiddenFiles = 0;
  activeSettings.caseSensitive = 1;
  activeSettings.confirmDelete = 1;
  HWND prefs = OpenPrefs(IDD_FILESEARCHPREFS);
  Click(prefs, IDC_SCOPE_ALLDISKS);
  Click(prefs, IDC_HIDDENFILES);
  // Before Ok the two clicks have changed only the dialog: scope moves from the children choice to
  // all disks, and the hidden box goes from 0 to 1.
  Click(prefs, IDC_OK);
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_ALLDISKS);
  EXPECT_EQ(activeSettings.hiddenFiles, 1);
  EXPECT_EQ(activeSettings.systemFiles, 0);
  // File Search's dialog has neither box.
  EXPECT_EQ(activeSettings.caseSensitive, 1);
  EXPECT_EQ(activeSettings.confirmDelete, 1);
  ExpectToolBack(prefs);
}

TEST_F(Dialogs, TreeDeleteOkKeepsItsIncludeFlagsAndScope) {
  activeSettings = treeDeleteSettings;
  // Guards the premise: if the flags began at 0, the checks after Ok would not show that they were
  // kept.
  ASSERT_EQ(activeSettings.hiddenFiles, 1);
  HWND prefs = OpenPrefs(IDD_TREEDELETEPREFS);
  EXPECT_TRUE(Checked(prefs, IDC_CONFIRMDELETE));
  // The box starts checked, so one click clears it and Ok has to store 0.
  Click(prefs, IDC_CONFIRMDELETE);
  Click(prefs, IDC_OK);
  EXPECT_EQ(activeSettings.confirmDelete, 0);
  EXPECT_EQ(activeSettings.hiddenFiles, 1);
  EXPECT_EQ(activeSettings.systemFiles, 1);
  EXPECT_EQ(activeSettings.readOnlyFiles, 1);
  EXPECT_EQ(activeSettings.caseSensitive, 1);
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CHILDREN);
  ExpectToolBack(prefs);
}

TEST_F(Dialogs, EveryOtherWayOutStoresNothingAndGivesTheToolBack) {
  struct Way {
    const char* name;
    std::function<void(HWND)> close;
  };
  const Way ways[] = {
      {"Cancel", [this](HWND prefs) { Click(prefs, IDC_CANCEL); }},
      {"Esc", [this](HWND) { pm.key(display::Key::Esc); }},
      {"WM_CLOSE",
       [this](HWND prefs) {
         // Posted rather than sent, so the close arrives through the message queue.
         WinPostMsg(prefs, WM_CLOSE, MPVOID, MPVOID);
         pm.pump();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Set afresh for each way out, so one that wrongly stored its choices fails in its own round
    // without upsetting the next.
    activeSettings.scope = IDC_SCOPE_CURDIR;
    activeSettings.confirmDelete = 0;
    HWND prefs = OpenPrefs(IDD_FILEDELETEPREFS);
    // Both choices must differ from the stored ones, otherwise a dialog that stored them would go
    // unnoticed.
    Click(prefs, IDC_SCOPE_FLOPPYA);
    Click(prefs, IDC_CONFIRMDELETE);
    way.close(prefs);
    EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CURDIR);
    EXPECT_EQ(activeSettings.confirmDelete, 0);
    ExpectToolBack(prefs);
  }
}

// Runs a modal dialog while the watcher answers it; the dialog's result.
USHORT RunModal(display::HeadlessBackend& backend, PFNWP proc, USHORT id, const char* text,
                ModalWatch::Answer answer, bool* seen) {
  // The watcher has to exist before WinDlgBox, which does not return until somebody closes the
  // dialog.
  ModalWatch watch(backend, text, std::move(answer));
  USHORT result = WinDlgBox(HWND_DESKTOP, hwndActiveTool, proc, 0, id, nullptr);
  *seen = watch.finish();
  return result;
}

TEST_F(Dialogs, ConfirmationsGoAheadOnlyWithOk) {
  struct Case {
    const char* name;
    ModalWatch::Answer answer;
    bool ok;
  };
  // app_test::Click is written in full because the fixture's own Click, taking a dialog and a
  // control id, hides it inside a test body.
  const Case cases[] = {
      {"Ok", app_test::Click(" Ok "), true},
      {"Cancel", app_test::Click("Cancel"), false},
      {"Esc", PressKey(display::Key::Esc), false},
      // Cancel is the default button: Enter does not delete.
      {"Enter", PressKey(display::Key::Enter), false},
  };
  for (USHORT id : {IDD_FILEDELETECONFIRM, IDD_DIRDELETECONFIRM}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(id) + " " + c.name);
      bool seen = false;
      USHORT result = RunModal(pm.backend(), OKCANCELDLGPROC, id, "Confirm?", c.answer, &seen);
      EXPECT_TRUE(seen);
      if (c.ok) {
        EXPECT_EQ(result, 1);
      } else {
        // Callers go ahead on 1 alone, so any other value is a refusal; the exact 0 is required
        // just for the Cancel button below.
        EXPECT_NE(result, 1);
      }
      if (std::string(c.name) == "Cancel") {
        EXPECT_EQ(result, 0);
      }
    }
  }
}

// The confirmation with the focus moved off its buttons, onto its first text, once it
// stands: Enter then presses the default button, which must be Cancel.
MRESULT FocusOnTheTextProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  // The real procedure runs first, so the focus is moved on a dialog it has already set up.
  MRESULT result = OKCANCELDLGPROC(hwnd, msg, mp1, mp2);
  if (msg == WM_INITDLG) WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, resources::kNoId));
  return result;
}

TEST_F(Dialogs, EnterAwayFromTheButtonsPressesCancel) {
  for (USHORT id : {IDD_FILEDELETECONFIRM, IDD_DIRDELETECONFIRM}) {
    SCOPED_TRACE(id);
    bool seen = false;
    USHORT result = RunModal(pm.backend(), FocusOnTheTextProc, id, "Confirm?", PressKey(display::Key::Enter), &seen);
    EXPECT_TRUE(seen);
    EXPECT_EQ(result, 0);
  }
}

TEST_F(Dialogs, AboutIsCentredOverTheMainWindowAndClosesWithOk) {
  // Opened from the Help menu, the box runs before the command returns.
  WinDestroyWindow(hwndActiveTool);
  // Cleared by hand, so the frame's command does not find the handle of a destroyed window and
  // take a tool to be open.
  hwndActiveTool = 0;
  pm.pump();
  ModalWatch watch(pm.backend(), "About KESTO", app_test::Click("OK"));
  WinPostMsg(hwndFrame, WM_COMMAND, MPFROMSHORT(IDM_ABOUT), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  pm.pump();
  ASSERT_TRUE(watch.finish());
  EXPECT_EQ(pm.screenText().find("About KESTO"), std::string::npos);
  // Centred: the title line's row stands in the main window's middle rows.
  int row = -1;
  // Searches the watcher's screen, because the live one no longer has the box once it is closed.
  for (int y = 0; y < static_cast<int>(watch.screen().size()); ++y)
    if (watch.screen()[y].find("About KESTO") != std::string::npos) row = y;
  SWP frame, client;
  WinQueryWindowPos(hwndFrame, &frame);
  WinQueryWindowPos(hwndClient, &client);
  // At 8 units to a row, 129 units come to 16.1, so 16 rows.
  const int dialogRows = 16;  // 129 dialog units
  // Window positions count rows from the bottom. If frame.y and client.y were 1 and client.cy 20,
  // bottom would be 1 + 1 + 2 = 4, and the title would stand on row 25 - (4 + 16) = 5 from the top
  // of a 25-row screen.
  const int bottom = frame.y + client.y + (client.cy - dialogRows) / 2;
  EXPECT_EQ(row, 25 - (bottom + dialogRows)) << watch.screenText();
}

}  // namespace
}  // namespace app_test
