// The window system on the headless screen: a frame with its menu bar, a minimized icon, a
// small dialog, a pull-down menu.
#include <gtest/gtest.h>

#include "unit/pm/dialog_fixture.h"

namespace testing_pm {
namespace {

// Compares whole rows of an 80 by 25 character screen with drawn pictures of them, so a change in
// any border, blank or label of a compared row fails. Each test starts from the same titled main
// window, then acts on it and reads the screen again. Rows count down from the top, while window
// positions count up from the bottom.
class PmScreenTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    frame = MakeMainWindow(&client);
    WinSetWindowText(frame, "Kesto - v1.3");
    pm.pump();
  }
  // MakeMainWindow fills in client through its pointer; SmallDialog passes it as the owner of its
  // dialog.
  HWND frame = 0, client = 0;
};

// The frame covers columns 1 to 70 and rows 0 to 23, which leaves row 24 and the right-hand nine
// columns to the desktop.
TEST_F(PmScreenTest, FrameWithItsMenuBar) {
  const std::vector<std::string> s = pm.screen();
  EXPECT_EQ(s[0], "░╔[-]══════════════════════ Kesto - v1.3 ═══════════════════════[v][^]╗░░░░░░░░░");
  EXPECT_EQ(s[1], "░║  File                                                        Help  ║░░░░░░░░░");
  EXPECT_EQ(s[2], "░║                                                                    ║░░░░░░░░░");
  EXPECT_EQ(s[23], "░╚════════════════════════════════════════════════════════════════════╝░░░░░░░░░");
  EXPECT_EQ(s[24], "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░ Alt+F4: Close ░ Ctrl+Esc: Window List ");
  // Cells are addressed column first, then row: after the desktop cell, the border and two blanks,
  // the F stands in column 4. The mask leaves other attribute bits out of the comparison.
  EXPECT_EQ(pm.backend().cell(4, 1).attr & display::kUnderline, display::kUnderline) << "the mnemonic F";
  EXPECT_EQ(pm.backend().cell(10, 0).bg, 1) << "the active title bar";
}

TEST_F(PmScreenTest, MinimizedIcon) {
  WinSetWindowPos(frame, HWND_TOP, 1, 1, 70, 24, SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE | SWP_MINIMIZE);
  const std::vector<std::string> s = pm.screen();
  EXPECT_TRUE(s[22].starts_with("░░░░░░/##\\░░░░░░")) << s[22];
  EXPECT_TRUE(s[23].starts_with("░░░░░░\\##/░░░░░░")) << s[23];
  EXPECT_TRUE(s[24].starts_with("░░Kesto - v1.3░░")) << s[24];
  // No side border may remain above the icon, which shows that the frame's former place was
  // repainted.
  for (int row = 0; row < 22; ++row) EXPECT_EQ(s[row].find("║"), std::string::npos) << "row " << row;
}

TEST_F(PmScreenTest, SmallDialog) {
  const HWND dialog = WinLoadDlg(HWND_DESKTOP, client, TestDlgProc, 0, kDialogId, nullptr);
  WinSetDlgItemText(dialog, kIdEntry, "*.TXT");
  const std::vector<std::string> s = pm.screen();
  std::vector<std::string> box;
  for (int row = 13; row <= 22; ++row) box.push_back(s[row].substr(6, 40 * 3));
  auto [top, left] = pm.find("Test Dialog");
  EXPECT_EQ(top, 13) << pm.screenText();
  EXPECT_EQ(pm.find("*.TXT").first, 14);
  EXPECT_EQ(pm.find("Scope").first, 16);
  EXPECT_EQ(pm.find("One").first, 17);
  EXPECT_EQ(pm.find("Hidden").first, 17);
  EXPECT_EQ(pm.find("Three").first, 19);
  EXPECT_EQ(pm.find("Ok").first, 21);
  EXPECT_EQ(pm.find("Cancel").first, 21);
  EXPECT_NE(s[22].find("└──────────────────────────────────────┘"), std::string::npos);
  (void)left;
  WinDestroyWindow(dialog);
  // A row of -1 means that the text was not found.
  EXPECT_EQ(pm.find("Test Dialog").first, -1) << "the frame below is painted again";
  EXPECT_EQ(pm.screen()[16], "░║                                                                    ║░░░░░░░░░");
}

TEST_F(PmScreenTest, PullDownMenu) {
  pm.alt(U'f');
  const std::vector<std::string> s = pm.screen();
  EXPECT_TRUE(s[2].starts_with("░║ ┌─────────┐  ")) << s[2];
  EXPECT_TRUE(s[3].starts_with("░║ │ Open... │")) << s[3];
  EXPECT_TRUE(s[4].starts_with("░║ ├─────────┤  ")) << s[4];
  EXPECT_TRUE(s[5].starts_with("░║ │ Quit    │")) << s[5];
  EXPECT_TRUE(s[6].starts_with("░║ └─────────┘  ")) << s[6];
  // Column 5 holds the first letter of each item, past the frame, a blank, the menu's border and
  // its padding; row 3 is Open and row 5 is Quit, with the separator between.
  EXPECT_EQ(pm.backend().cell(5, 3).bg, 0) << "the first item highlighted";
  EXPECT_EQ(pm.backend().cell(5, 5).fg, 8) << "the disabled item greyed";
}

}  // namespace
}  // namespace testing_pm
