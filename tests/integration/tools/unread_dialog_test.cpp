// A directory the walk cannot read is one directory in the run's message, however many of its
// searches failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "integration/tools/filesearch_fixture.h"
#include "platform/kernel/faults.h"
#include "resources/kestodlg.h"
#include "support/prepared.h"

namespace {

using Entries = std::vector<std::string>;

class UnreadTest : public ToolTest {
 protected:
  void TearDown() override {
    kernel::ClearFaults();
    ToolTest::TearDown();
  }
};

TEST_F(UnreadTest, ADirectoryWhoseSearchesAllFailIsCountedOnce) {
  box.write("c/W/sub/in.txt");
  box.write("c/W/w.txt");
  SetCurrent("C:\\W");
  // Without reading ahead the reads are the walk's: C:\W, then sub for its subdirectories and
  // again for its files.
  ReadAheadThreads none(0);
  kernel::InjectFault({.site = kernel::FaultSite::kDirRead, .nth = 2, .error = EIO, .times = 2});
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  RunScan(hwnd);
  PumpUntil([&] { return !MessageBoxes().empty(); });
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\W\\w.txt"});
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("1 directory could not be read"), std::string::npos) << MessageBoxes()[0];
}

}  // namespace
