// Work the read-ahead threads do for the walk: Text Search answers for files examined before
// their turn, used only for the same file unchanged since; and the status reads of a large
// directory shared out at the walk's turn. With the threads and without, the walk's events
// are the same.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/faults.h"
#include "scan/enumerate.h"
#include "scan/settings.h"
#include "support/prepared.h"
#include "unit/scan/scan_fixture.h"

namespace {

using Events = std::vector<std::string>;

class AheadWalk : public ScanFixture {
 protected:
  void TearDown() override {
    onEvent = nullptr;
    kernel::ClearFaults();
    ScanFixture::TearDown();
  }
  Events Walk(const std::string& spec, SHORT operation) {
    SetCurrent("C:\\W");
    events.clear();
    StartSearch(211, spec, operation);
    DispatchToDone();
    return events;
  }
  Events TextWalk() {
    strcpy(activeSettings.searchPattern, "needle");
    return Walk("*.txt", 111);
  }
};

struct timespec MTime(const std::string& path) {
  struct stat st;
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mtim;
}

void SetMTime(const std::string& path, const struct timespec& t) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Replaced by a new file of the same size and modification time: another inode.
void Replace(const Sandbox& box, const std::string& file, const std::string& contents) {
  const struct timespec was = MTime(box.host(file));
  box.write(file + ".new", contents);
  SetMTime(box.host(file + ".new"), was);
  ASSERT_EQ(std::rename(box.host(file + ".new").c_str(), box.host(file).c_str()), 0);
}

// Rewritten in place, same size: its modification time moves on.
void Rewrite(const Sandbox& box, const std::string& file, const std::string& contents) {
  FILE* f = std::fopen(box.host(file).c_str(), "r+");
  ASSERT_NE(f, nullptr);
  std::fputs(contents.c_str(), f);
  std::fclose(f);
}

TEST_F(AheadWalk, AnAnswerIsUsedOnlyForTheSameFileUnchanged) {
  struct Case {
    const char* what;
    std::function<void(const Sandbox&)> change;
  } cases[] = {
      {"nothing changed", [](const Sandbox&) {}},
      {"rewritten: the pattern gone", [](const Sandbox& b) { Rewrite(b, "c/W/B/hit.txt", "a nettle\n"); }},
      {"rewritten: the pattern come", [](const Sandbox& b) { Rewrite(b, "c/W/B/miss.txt", "a needle\n"); }},
      {"replaced: the pattern gone", [](const Sandbox& b) { Replace(b, "c/W/B/hit.txt", "a nettle\n"); }},
      {"replaced: the pattern come", [](const Sandbox& b) { Replace(b, "c/W/B/miss.txt", "a needle\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(box.host("c/W"));
    box.write("c/W/A/a.txt", "no\n");
    box.write("c/W/B/hit.txt", "a needle\n");
    box.write("c/W/B/miss.txt", "a nettle\n");
    box.write("c/W/w.txt", "needle\n");
    // Only a file last changed before its read began may be answered for.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Events raced;
    {
      ReadAheadThreads threads(4);
      PreparedDirs examined;
      bool changed = false;
      onEvent = [&](const std::string& line) {
        if (line != "EXAMINING C:\\W\\A\\a.txt" || changed) return;
        ASSERT_TRUE(examined.WaitFor("hit.txt"));
        ASSERT_TRUE(examined.WaitFor("miss.txt"));
        c.change(box);
        changed = true;
      };
      raced = TextWalk();
      onEvent = nullptr;
      ASSERT_TRUE(changed);
    }
    ReadAheadThreads none(0);
    EXPECT_EQ(raced, TextWalk());
  }
}

// A directory larger than one chunk, some of its files hidden and some gone before the
// walk's search, and one status read failing.
TEST_F(AheadWalk, ALargeDirectorysStatusesAreReadAsTheWalkAloneReadsThem) {
  for (int i = 0; i < 1500; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "c/W/f%04d.txt", i);
    box.write(name, std::string(i % 7, 'x'));
    if (i % 5 == 0) {
      ASSERT_EQ(setxattr(box.host(name).c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
    }
  }
  struct Case {
    const char* what;
    bool hidden;
    bool fault;
  } cases[] = {{"hidden files left out", false, false},
               {"hidden files taken", true, false},
               // Every file taken, so that whichever meets the failing read is missing.
               {"a status read fails", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    activeSettings.hiddenFiles = c.hidden;
    Events found[2];
    int unread[2];
    for (int threads : {0, 4}) {
      ReadAheadThreads pool(threads);
      if (c.fault) kernel::InjectFault({.site = kernel::FaultSite::kStatus, .nth = 700, .error = EIO, .times = 1});
      found[threads ? 1 : 0] = Walk("*.*", 112);
      unread[threads ? 1 : 0] = directoriesNotRead;
      kernel::ClearFaults();
    }
    // Which entry meets the failing read depends on the threads; how many do does not.
    if (c.fault) {
      EXPECT_EQ(found[1].size(), found[0].size());
    } else {
      EXPECT_EQ(found[1], found[0]);
    }
    EXPECT_EQ(unread[1], unread[0]);
    EXPECT_EQ(unread[0], c.fault ? 1 : 0);
    EXPECT_EQ(found[0].size(), (c.hidden ? 1500u : 1200u) - (c.fault ? 1 : 0) + 2) << "with SEARCHING and DONE";
  }
}

}  // namespace
