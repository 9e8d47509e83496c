// Listings under change: another process changes the tree while the walk waits for the dialog,
// and every list the walk builds afterwards is the directory as it is then, whether the
// read-ahead threads read it before or not. The walk also counts what it could not list.
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/kernel/faults.h"
#include "scan/enumerate.h"
#include "support/prepared.h"
#include "unit/scan/scan_fixture.h"

namespace {

using Events = std::vector<std::string>;

// C:\W holds A (holding A1) and B (holding B1 and B2), with a file in every directory.
void MakeTree(const Sandbox& box) {
  std::filesystem::remove_all(box.host("c/W"));
  for (const char* file : {"W/A/A1/a1.txt", "W/A/a.txt", "W/B/B1/b1.txt", "W/B/B2/b2.txt", "W/B/b.txt", "W/w.txt"}) {
    box.write(std::string("c/") + file, "x");
  }
}

void Rename(const Sandbox& box, const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(box.host(from).c_str(), box.host(to).c_str()), 0) << from;
}

struct RaceCase {
  const char* what;
  const char* at;        // the event while which the tree is changed
  const char* prepared;  // with the read-ahead, the directory it has read before the change
  std::function<void(const Sandbox&)> change;
};

class WalkUnderChange : public ScanFixture {
 protected:
  void TearDown() override {
    onEvent = nullptr;
    kernel::ClearFaults();
    ScanFixture::TearDown();
  }
  Events Walk(const std::string& spec = "*.*") {
    SetCurrent("C:\\W");
    events.clear();
    StartSearch(211, spec);
    DispatchToDone();
    return events;
  }
};

// The parameter: how many read-ahead threads, none or some.
class FreshListings : public WalkUnderChange, public testing::WithParamInterface<int> {};

TEST_P(FreshListings, ListsBuiltAfterAChangeShowIt) {
  const char* inA1 = "SEARCHING C:\\W\\A\\A1";
  const char* inB1 = "SEARCHING C:\\W\\B\\B1";
  const RaceCase cases[] = {
      {"file created in the start directory", inA1, nullptr, [](const Sandbox& b) { b.write("c/W/new.txt"); }},
      {"file removed in the parent", inA1, nullptr,
       [](const Sandbox& b) { std::filesystem::remove(b.host("c/W/A/a.txt")); }},
      {"file renamed in the directory being walked", inA1, nullptr,
       [](const Sandbox& b) { Rename(b, "c/W/A/A1/a1.txt", "c/W/A/A1/z1.txt"); }},
      {"file created in a later sibling", inA1, "B", [](const Sandbox& b) { b.write("c/W/B/new.txt"); }},
      {"file removed in a later sibling", inA1, "B",
       [](const Sandbox& b) { std::filesystem::remove(b.host("c/W/B/b.txt")); }},
      {"subdirectory renamed in a later sibling", inA1, "B",
       [](const Sandbox& b) { Rename(b, "c/W/B/B2", "c/W/B/B3"); }},
      {"file renamed one level down in a later sibling", inB1, "B2",
       [](const Sandbox& b) { Rename(b, "c/W/B/B2/b2.txt", "c/W/B/B2/c2.txt"); }},
      {"file made hidden one level down in a later sibling", inB1, "B2",
       [](const Sandbox& b) {
         ASSERT_EQ(setxattr(b.host("c/W/B/B2/b2.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
       }},
  };
  for (const RaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeTree(box);
    Events raced;
    {
      ReadAheadThreads threads(GetParam());
      PreparedDirs prepared;
      bool changed = false;
      onEvent = [&](const std::string& line) {
        if (line != c.at || changed) return;
        if (GetParam() > 0 && c.prepared) {
          ASSERT_TRUE(prepared.WaitFor(c.prepared));
        }
        c.change(box);
        changed = true;
      };
      raced = Walk();
      onEvent = nullptr;
      ASSERT_TRUE(changed);
    }
    // What a walk alone, without reading ahead, finds in the tree as it is now.
    ReadAheadThreads none(0);
    EXPECT_EQ(raced, Walk());
  }
}

TEST_P(FreshListings, NamesHoldingABackslashArePassedOverAndCounted) {
  MakeTree(box);
  box.write("c/W/back\\slash.txt");
  box.write("c/W/other\\name.doc");  // not asked for
  box.write("c/W/sub\\dir/in.txt");
  ReadAheadThreads threads(GetParam());
  const Events found = Walk("*.txt");
  EXPECT_EQ(backslashNamesPassedOver, 2);
  EXPECT_EQ(namesPassedOver, 0);
  EXPECT_EQ(directoriesNotRead, 0);
  for (const std::string& line : found) EXPECT_EQ(line.find("slash"), std::string::npos) << line;
  EXPECT_EQ(found.size(), 13u) << "the six directories and their files, and DONE";
}

INSTANTIATE_TEST_SUITE_P(ReadAhead, FreshListings, testing::Values(0, 4),
                         [](const auto& info) { return info.param ? "withReadAhead" : "alone"; });

// Without reading ahead, so that the failing call is the walk's own.
using UnreadDirectories = WalkUnderChange;

TEST_F(UnreadDirectories, AreCountedOnceAndTheRestIsListed) {
  struct Case {
    const char* what;
    kernel::FaultSite site;
    const char* at;  // armed while this event waits; the next call at the site fails
    Events missing;
  } cases[] = {
      // B's subdirectory search finds nothing; its own files are read again and listed.
      {"entries", kernel::FaultSite::kDirRead, "SEARCHING C:\\W\\A\\A1",
       {"SEARCHING C:\\W\\B\\B1", "FOUND C:\\W\\B\\B1\\b1.txt", "SEARCHING C:\\W\\B\\B2",
        "FOUND C:\\W\\B\\B2\\b2.txt"}},
      {"status", kernel::FaultSite::kStatus, "SEARCHING C:\\W\\A", {"FOUND C:\\W\\A\\a.txt"}},
  };
  ReadAheadThreads none(0);
  MakeTree(box);
  const Events whole = Walk();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onEvent = [&](const std::string& line) {
      if (line == c.at) kernel::InjectFault({.site = c.site, .error = EIO});
    };
    Events expected;
    for (const std::string& line : whole) {
      if (std::find(c.missing.begin(), c.missing.end(), line) == c.missing.end()) expected.push_back(line);
    }
    EXPECT_EQ(Walk(), expected);
    EXPECT_EQ(directoriesNotRead, 1);
    onEvent = nullptr;
    kernel::ClearFaults();
  }
}

}  // namespace
