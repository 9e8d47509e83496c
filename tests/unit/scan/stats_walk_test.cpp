// The statistics walk through the scan thread: every directory below the start counted just
// before its report, files with their allocated sizes.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "unit/scan/scan_fixture.h"

namespace {

using Events = std::vector<std::string>;

class EngineStats : public ScanFixture {
 protected:
  // Asks the file system for the size instead of fixing a number, since the space a file takes
  // depends on its block size. EXPECT is used because ASSERT cannot appear in a function that
  // returns a value.
  std::string Allocated(const std::string& relative) {
    struct stat st;
    EXPECT_EQ(stat(box.host(relative).c_str(), &st), 0) << relative;
    return std::to_string((unsigned long long)st.st_blocks * 512);
  }
};

TEST_F(EngineStats, SubdirectoriesFirstEachCountedBeforeItsReport) {
  box.write("c/top/one/f1", "1");
  box.write("c/top/two/f2", "");
  box.write("c/top/t", std::string(5000, 't'));
  SetCurrent("C:\\top");
  StartSearch(211, "*.*", 121);
  DispatchToDone();
  // SUBDIR comes before the SEARCHING line of the same directory. The start directory comes last
  // and has no SUBDIR, as it is not below itself.
  EXPECT_EQ(events, (Events{"SUBDIR", "SEARCHING C:\\top\\one", "SUBFILE " + Allocated("c/top/one/f1"),
                            "SUBDIR", "SEARCHING C:\\top\\two", "SUBFILE 0",
                            "SEARCHING C:\\top", "TOPFILE " + Allocated("c/top/t"), "DONE"}));
}

TEST_F(EngineStats, AlwaysDescendsWhateverTheScope) {
  box.write("c/top/sub/f", "f");
  SetCurrent("C:\\top");
  // Scope 210 is the current directory alone, yet sub must still be walked.
  StartSearch(210, "*.*", 121);
  DispatchToDone();
  EXPECT_EQ(events, (Events{"SUBDIR", "SEARCHING C:\\top\\sub", "SUBFILE " + Allocated("c/top/sub/f"),
                            "SEARCHING C:\\top", "DONE"}));
}

}  // namespace
