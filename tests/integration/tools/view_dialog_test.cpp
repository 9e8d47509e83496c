// View when the editor cannot do its work: one message box that says what failed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "integration/tools/filesearch_fixture.h"
#include "platform/kernel/editor.h"
#include "resources/kestodlg.h"

namespace {

class ViewFailureTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    for (const char* name : {"TMUX", "DISPLAY", "WAYLAND_DISPLAY", "TERMINAL"}) unsetenv(name);
    box.write("failing.sh", "#!/bin/sh\nexit 1\n");
    chmod(box.host("failing.sh").c_str(), 0755);
    box.write("c/dir/a.txt", "text");
    hwnd = OpenTool(IDM_FILESEARCH);
  }
  void TearDown() override {
    unsetenv("KESTO_EDITOR");
    unsetenv("EDITOR");
    unsetenv("TERMINAL");
    kernel::SetRendition(kernel::Rendition::kTerminal);
    ToolTest::TearDown();
  }
  // The message View gave for the entry with the editor, or "" for none.
  std::string ViewWith(const std::string& editor, const char* entry) {
    setenv("KESTO_EDITOR", editor.c_str(), 1);
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_DELETEALL, MPVOID, MPVOID);
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(entry));
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    ClearMessageBoxes();
    Press(hwnd, IDC_VIEW);
    Pump();
    return MessageBoxes().empty() ? "" : MessageBoxes().front();
  }
  HWND hwnd = 0;
};

TEST_F(ViewFailureTest, AnEditorThatFailsOrAFileThatIsGoneIsTold) {
  struct Case {
    std::string editor;
    const char* entry;
    const char* shown;  // a part that the box does not wrap
  } cases[] = {
      {"/no/such/editor", "C:\\dir\\a.txt", "Unable to start the editor \"/no/such/editor\""},
      {box.host("failing.sh"), "C:\\dir\\a.txt", "Unable to start the editor"},
      {"true", "C:\\dir\\gone.txt", "Unable to view C:\\dir\\gone.txt"},
      {"true", "C:\\dir\\a.txt", nullptr},
  };
  for (const auto& c : cases) {
    std::string shown = ViewWith(c.editor, c.entry);
    if (!c.shown) {
      EXPECT_EQ(shown, "") << c.editor;
      continue;
    }
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
  }
}

// In the window a terminal editor needs a terminal emulator: one that cannot start is told with
// the same message.
TEST_F(ViewFailureTest, InTheWindowATerminalThatCannotStartIsTold) {
  kernel::SetRendition(kernel::Rendition::kWindow);
  setenv("EDITOR", "vi", 1);
  setenv("TERMINAL", "/no/such/terminal", 1);
  unsetenv("KESTO_EDITOR");
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("C:\\dir\\a.txt"));
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  ClearMessageBoxes();
  Press(hwnd, IDC_VIEW);
  Pump();
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes().front().find("Unable to start the editor \"/no/such/terminal\""), std::string::npos)
      << MessageBoxes().front();
}

}  // namespace
