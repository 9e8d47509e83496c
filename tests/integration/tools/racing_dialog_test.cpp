// File Delete and File Attributes with another process changing the tree while the walk runs:
// the list is the tree as each directory's file list is built, with the read-ahead and without
// it, and the tool then acts on exactly that list.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/kesto.h"
#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "platform/pm/system.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "support/prepared.h"
#include "tools/fileattr.h"
#include "tools/filedelete.h"

namespace {

using Entries = std::vector<std::string>;

struct RaceCase {
  const char* what;
  const char* at;        // the directory whose SE_SEARCHING waits in the queue while it is changed
  const char* prepared;  // with the read-ahead, the directory it has read before the change
  std::function<void(const Sandbox&)> change;
  Entries leftByDelete = {};  // what File Delete, which takes no hidden file, leaves
};

void Rename(const Sandbox& box, const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(box.host(from).c_str(), box.host(to).c_str()), 0) << from;
}

const RaceCase kCases[] = {
    {"file created in the start directory", "C:\\W\\A\\A1", nullptr,
     [](const Sandbox& b) { b.write("c/W/new.txt"); }},
    {"file removed in the parent", "C:\\W\\A\\A1", nullptr,
     [](const Sandbox& b) { std::filesystem::remove(b.host("c/W/A/a.txt")); }},
    {"file created and one removed in a later sibling", "C:\\W\\A\\A1", "B",
     [](const Sandbox& b) {
       b.write("c/W/B/new.txt");
       std::filesystem::remove(b.host("c/W/B/b.txt"));
     }},
    {"file renamed one level down in a later sibling", "C:\\W\\B\\B1", "B2",
     [](const Sandbox& b) { Rename(b, "c/W/B/B2/b2.txt", "c/W/B/B2/c2.txt"); }},
    {"file made hidden one level down in a later sibling", "C:\\W\\B\\B1", "B2",
     [](const Sandbox& b) {
       ASSERT_EQ(setxattr(b.host("c/W/B/B2/b2.txt").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
     },
     {"W/B/B2/b2.txt"}},
};

// The parameter: how many read-ahead threads, none or some.
class ToolsUnderChange : public DestructiveToolTest, public testing::WithParamInterface<int> {
 protected:
  // C:\W holds A (holding A1) and B (holding B1 and B2), with a file in every directory.
  void MakeTree() {
    std::filesystem::remove_all(box.host("c/W"));
    for (const char* file : {"W/A/A1/a1.txt", "W/A/a.txt", "W/B/B1/b1.txt", "W/B/B2/b2.txt", "W/B/b.txt", "W/w.txt"}) {
      box.write(std::string("c/") + file, "x");
    }
  }

  // The scan of C:\W, the tree changed while the walk waits for the dialog to take the
  // SE_SEARCHING of c.at.
  void ScanRacing(HWND hwnd, const RaceCase& c) {
    ReadAheadThreads threads(GetParam());
    PreparedDirs prepared;
    SetText(hwnd, IDC_DRIVEPATH, "C:\\W");
    Press(hwnd, IDC_OK);
    bool changed = false;
    // Each message is looked at once taken from the queue, before it is handled: the walk waits
    // for the event's hand-shake until then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scanRunning) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "gave up waiting";
      QMSG qmsg;
      if (!WinPeekMsg(habKesto, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) {
        pm::UpdateScreen();
        pm::WaitForMessages(5);
        continue;
      }
      if (!changed && qmsg.msg == UM_SCANEVENT && SHORT1FROMMP(qmsg.mp1) == SE_SEARCHING && qmsg.mp2 &&
          strcmp((PCSZ)qmsg.mp2, c.at) == 0) {
        if (GetParam() > 0 && c.prepared) {
          EXPECT_TRUE(prepared.WaitFor(c.prepared));
        }
        c.change(box);
        changed = true;
      }
      WinDispatchMsg(habKesto, &qmsg);
    }
    WaitScanThreadEnded();
    EXPECT_TRUE(changed);
  }

  // What a scan alone, without reading ahead, finds in the tree as it is now.
  Entries FreshList(HWND hwnd) {
    ReadAheadThreads none(0);
    Scan(hwnd, "C:\\W");
    return ListEntries(hwnd);
  }

  std::vector<std::string> FilesLeft() {
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(box.host("c/W"))) {
      if (e.is_regular_file()) left.push_back(e.path().lexically_relative(box.host("c")).string());
    }
    std::sort(left.begin(), left.end());
    return left;
  }
};

TEST_P(ToolsUnderChange, FileDeleteListsAndDeletesTheTreeAsItIsAtEachTurn) {
  fileDeleteSettings.confirmDelete = 0;
  for (const RaceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeTree();
    HWND hwnd = OpenTool(IDM_DELETEFILES);
    ScanRacing(hwnd, c);
    const Entries raced = ListEntries(hwnd);
    EXPECT_EQ(raced, FreshList(hwnd));
    Press(hwnd, IDC_DELETE);
    EXPECT_EQ(Warnings(), Entries{});
    EXPECT_EQ(FilesLeft(), c.leftByDelete);
    Press(hwnd, IDC_EXIT);
    ClearWarnings();
  }
}

TEST_P(ToolsUnderChange, FileAttributesListsAndChangesTheTreeAsItIsAtEachTurn) {
  hiddenAction = ATTR_SET;
  for (const RaceCase& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeTree();
    HWND hwnd = OpenTool(IDM_ATTRIBUTES);
    ScanRacing(hwnd, c);
    Entries raced = ListEntries(hwnd);
    const Entries fresh = FreshList(hwnd);
    EXPECT_EQ(raced, fresh);
    Press(hwnd, IDC_CHANGE);
    EXPECT_EQ(Warnings(), Entries{});
    Entries listed;
    for (const std::string& rel : FilesLeft()) {
      std::string name = "C:\\" + rel;
      std::replace(name.begin(), name.end(), '/', '\\');
      EXPECT_EQ(Mode(name) & FILE_HIDDEN, FILE_HIDDEN) << name;
      listed.push_back(name);
    }
    std::sort(raced.begin(), raced.end());
    EXPECT_EQ(raced, listed) << "every file there was listed";
    Press(hwnd, IDC_EXIT);
    ClearWarnings();
  }
  hiddenAction = ATTR_IGNORE;
}

INSTANTIATE_TEST_SUITE_P(ReadAhead, ToolsUnderChange, testing::Values(0, 4),
                         [](const auto& info) { return info.param ? "withReadAhead" : "alone"; });

}  // namespace
