// The tools under change and with what they could not list: Tree Delete empties each directory
// as it is when its turn comes, and a search says once what it had to leave out.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "integration/tools/filedelete_fixture.h"
#include "platform/kernel/faults.h"
#include "resources/kestodlg.h"
#include "support/prepared.h"

namespace {

using Entries = std::vector<std::string>;

// The parameter: how many read-ahead threads, none or some.
class TreeDeleteUnderChange : public DestructiveToolTest, public testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    kernel::ClearFaults();
    DestructiveToolTest::TearDown();
  }
};

// While the warning for B's file is up, another process adds a file to C and removes one from
// it: C is emptied as it is then, so it goes without a warning of its own.
TEST_P(TreeDeleteUnderChange, LaterDirectoryIsEmptiedAsItIsAtItsTurn) {
  for (const char* file : {"W/A/a.txt", "W/B/b.txt", "W/C/c.txt"}) box.write(std::string("c/") + file, "x");
  SetCurrent("C:\\W");
  ReadAheadThreads threads(GetParam());
  PreparedDirs prepared;
  HWND hwnd = OpenTool(IDM_DELETETREE);
  Scan(hwnd, "C:\\W");
  ASSERT_EQ(ListEntries(hwnd), (Entries{"C:\\W\\A", "C:\\W\\B", "C:\\W\\C", "C:\\W"}));
  bool changed = false;
  kernel::InjectFault({.site = kernel::FaultSite::kUnlink, .nth = 2, .error = EACCES, .before = [&] {
                         if (GetParam() > 0 && !prepared.WaitFor("C")) return;
                         box.write("c/W/C/late.txt", "x");
                         std::filesystem::remove(box.host("c/W/C/c.txt"));
                         changed = true;
                       }});
  EXPECT_TRUE(PressAnswering(hwnd, IDC_DELETE, Answer::Ok));
  EXPECT_TRUE(changed);
  EXPECT_EQ(Warnings(), (Entries{"b.txt", "C:\\W\\B", "C:\\W"}));
  EXPECT_FALSE(box.exists("c/W/C"));
  EXPECT_FALSE(box.exists("c/W/A"));
}

INSTANTIATE_TEST_SUITE_P(ReadAhead, TreeDeleteUnderChange, testing::Values(0, 4),
                         [](const auto& info) { return info.param ? "withReadAhead" : "alone"; });

class LeftOutTest : public ToolTest {
 protected:
  void TearDown() override {
    kernel::ClearFaults();
    ToolTest::TearDown();
  }
};

TEST_F(LeftOutTest, EveryCauseHasItsLineInOneMessage) {
  box.write("c/work/" + std::string(90, 'n') + ".txt");
  box.write("c/work/back\\slash.txt");
  box.write("c/work/sub/in.txt");
  box.write("c/work/sub/deeper/lost.txt");
  SetCurrent("C:\\work");
  // The walk reads C:\work, then C:\work\sub, whose subdirectories it cannot read.
  ReadAheadThreads none(0);
  kernel::InjectFault({.site = kernel::FaultSite::kDirRead, .nth = 2, .error = EIO});
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  RunScan(hwnd);
  Pump();
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\sub\\in.txt"}));
  ASSERT_EQ(MessageBoxes().size(), 1u);
  const std::string shown = MessageBoxes()[0];
  for (const char* line : {"1 name longer than 80 characters was passed over",
                           "1 name holding a backslash was passed over", "1 directory could not be read"}) {
    EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
  }

  // A run where nothing was left out says nothing.
  kernel::ClearFaults();
  std::filesystem::remove(box.host("c/work/" + std::string(90, 'n') + ".txt"));
  std::filesystem::remove(box.host("c/work/back\\slash.txt"));
  ClearMessageBoxes();
  RunScan(hwnd);
  Pump();
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\sub\\deeper\\lost.txt", "C:\\work\\sub\\in.txt"}));
  EXPECT_TRUE(MessageBoxes().empty());
}

}  // namespace
