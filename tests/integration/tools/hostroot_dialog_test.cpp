// The delete tools at the host's root: a pass that would take the root with its
// subdirectories is refused before anything is listed; searches and shallower passes run. The
// sandbox's drive C: stands for the host's root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "platform/kernel/hostroot.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace {

class HostRootTest : public DestructiveToolTest {
 protected:
  void SetUp() override {
    DestructiveToolTest::SetUp();
    box.write("c/root.txt");
    box.write("c/WORK/w.txt");
    box.write("d/d.txt");
    kernel::SetHostRoot(box.host("c"));
  }
  void TearDown() override {
    kernel::SetHostRoot("");
    DestructiveToolTest::TearDown();
  }
};

TEST_F(HostRootTest, DeletePassesFromTheRootWithSubdirectoriesAreRefused) {
  // E: is another name of the same directory: caught by what it is, not by its name.
  box.map("C=c;D=d;E=c");
  struct Case {
    USHORT tool;
    SHORT scope;
    const char* path;
    bool refused;
  } cases[] = {
      {IDM_DELETETREE, 211, "C:\\", true},
      {IDM_DELETETREE, 211, "E:\\", true},
      {IDM_DELETETREE, 211, "C:\\WORK", false},
      {IDM_DELETEFILES, 211, "C:\\", true},
      {IDM_DELETEFILES, 212, "C:\\WORK", true},   // the whole drive
      {IDM_DELETEFILES, 213, "D:\\", true},       // all disks, C: among them
      {IDM_DELETEFILES, 210, "C:\\", false},      // the root's own files only
      {IDM_DELETEFILES, 211, "D:\\", false},
      {IDM_DELETEFILES, 211, "C:\\WORK", false},
      {IDM_FILESEARCH, 211, "C:\\", false},
      {IDM_FILESEARCH, 213, "D:\\", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tool) + " " + std::to_string(c.scope) + " " + c.path);
    fileDeleteSettings.scope = fileSearchSettings.scope = c.scope;
    HWND hwnd = OpenTool(c.tool);
    ClearMessageBoxes();
    Scan(hwnd, c.path);
    ASSERT_EQ(MessageBoxes().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_NE(MessageBoxes()[0].find("root directory"), std::string::npos) << MessageBoxes()[0];
      EXPECT_NE(MessageBoxes()[0].find("KESTO_DRIVES"), std::string::npos) << MessageBoxes()[0];
      EXPECT_TRUE(ListEntries(hwnd).empty());
      EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
      EXPECT_TRUE(Enabled(hwnd, IDC_OK));
      EXPECT_FALSE(Enabled(hwnd, IDC_CANCEL));
    } else {
      EXPECT_FALSE(ListEntries(hwnd).empty());
    }
    Press(hwnd, IDC_EXIT);
  }
  EXPECT_TRUE(box.exists("c/root.txt"));
  EXPECT_TRUE(box.exists("c/WORK/w.txt"));
  EXPECT_TRUE(box.exists("d/d.txt"));
}

}  // namespace
