// File Attributes from its dialog: the four actions applied to every listed file, the warning
// for a file that could not be changed, and the preferences that choose the actions.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "resources/kestodlg.h"
#include "scan/settings.h"
#include "tools/fileattr.h"

namespace {

using Entries = std::vector<std::string>;

// Adds to the destructive tool fixture the means to give sandbox files their starting attributes
// and to read or set the buttons of the preferences. The base SetUp puts the four program-wide
// actions back to ATTR_IGNORE before each test, so a test sets just the ones it needs, before it
// presses Change.
class FileAttrTest : public DestructiveToolTest {
 protected:
  // A failed ASSERT returns from this helper, not from the test that called it; the test goes on,
  // already marked as failed.
  void SetMode(const std::string& name, USHORT attr) {
    ASSERT_EQ(DosSetFileMode(name.c_str(), attr, 0), NO_ERROR) << name;
  }
  bool Checked(HWND hwnd, USHORT id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
  }
  void Check(HWND hwnd, USHORT id) { WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(1), MPVOID); }
};

// Sets come before clears; bits other than the four pass through.
TEST(AttrActionsTest, SetThenClearKeepsOtherBits) {
  // In the second row, read-only and system (0x05) gain hidden and archive, giving 0x27, and then
  // lose read-only, giving 0x26; system is ignored and stays. In the third, 0x77 loses the four
  // bits and keeps 0x50, the directory bit and 0x40.
  struct Case {
    AttrAction hidden, readOnly, system, archive;
    USHORT before, after;
  };
  const Case cases[] = {
      {ATTR_IGNORE, ATTR_IGNORE, ATTR_IGNORE, ATTR_IGNORE, 0x37, 0x37},
      {ATTR_SET, ATTR_CLEAR, ATTR_IGNORE, ATTR_SET, FILE_READONLY | FILE_SYSTEM,
       FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED},
      {ATTR_CLEAR, ATTR_CLEAR, ATTR_CLEAR, ATTR_CLEAR, 0x37 | 0x40, FILE_DIRECTORY | 0x40},
      {ATTR_SET, ATTR_SET, ATTR_SET, ATTR_SET, FILE_DIRECTORY, 0x37},
  };
  for (const Case& c : cases) {
    hiddenAction = c.hidden, readOnlyAction = c.readOnly, systemAction = c.system, archiveAction = c.archive;
    EXPECT_EQ(ApplyAttrActions(c.before), c.after) << std::hex << c.before;
  }
  // This test has no fixture to reset the actions, so it puts the globals back itself.
  hiddenAction = readOnlyAction = systemAction = archiveAction = ATTR_IGNORE;
}

TEST_F(FileAttrTest, ChangeAppliesTheActionsToEveryListedFile) {
  box.write("c/W/sub/rs.txt");
  box.write("c/W/plain.txt");
  SetMode("C:\\W\\sub\\rs.txt", FILE_READONLY | FILE_SYSTEM);
  SetMode("C:\\W\\plain.txt", FILE_NORMAL);
  // From read-only and system (0x05) these actions make 0x26, and from a plain 0 they make 0x22.
  hiddenAction = ATTR_SET, readOnlyAction = ATTR_CLEAR, systemAction = ATTR_IGNORE, archiveAction = ATTR_SET;
  HWND hwnd = OpenTool(IDM_ATTRIBUTES);
  EXPECT_FALSE(Enabled(hwnd, IDC_CHANGE));
  Scan(hwnd, "C:\\W");
  // The file in the subdirectory comes first, so index 1 below is plain.txt; the selection depends
  // on this order.
  ASSERT_EQ(ListEntries(hwnd), (Entries{"C:\\W\\sub\\rs.txt", "C:\\W\\plain.txt"}))
      << "read-only and system files are listed";
  Select(hwnd, {1});
  Press(hwnd, IDC_CHANGE);
  EXPECT_EQ(Mode("C:\\W\\sub\\rs.txt"), FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
  EXPECT_EQ(Mode("C:\\W\\plain.txt"), FILE_HIDDEN | FILE_ARCHIVED) << "selected or not";
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  // The count is padded with blanks on the left to eight characters.
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  EXPECT_TRUE(Enabled(hwnd, IDC_CHANGE)) << "Change stays enabled";
  EXPECT_TRUE(Warnings().empty());
}

TEST_F(FileAttrTest, AllIgnoreRewritesEveryFileUnchanged) {
  // Between them the files carry no bit at all and each of the four bits, so one lost or added by
  // the rewrite would show.
  const std::pair<const char*, USHORT> files[] = {
      {"C:\\W\\a", FILE_NORMAL}, {"C:\\W\\b", FILE_HIDDEN | FILE_READONLY}, {"C:\\W\\c", FILE_SYSTEM | FILE_ARCHIVED}};
  for (auto [name, attr] : files) {
    // Index 5 is the character after C:\W\, so the names in the table must be one character long.
    box.write(std::string("c/W/") + name[5]);
    SetMode(name, attr);
  }
  HWND hwnd = OpenTool(IDM_ATTRIBUTES);
  Scan(hwnd, "C:\\W");
  ASSERT_EQ(ListEntries(hwnd).size(), 3u);
  Press(hwnd, IDC_CHANGE);
  for (auto [name, attr] : files) EXPECT_EQ(Mode(name), attr) << name;
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");

  Press(hwnd, IDC_CHANGE);
  EXPECT_TRUE(Warnings().empty()) << "an empty list changes nothing";
}

TEST_F(FileAttrTest, FileGoneMeanwhileWarnsAndTheRestAreChanged) {
  box.write("c/W/a");
  box.write("c/W/b");
  box.write("c/W/c");
  hiddenAction = ATTR_SET;
  HWND hwnd = OpenTool(IDM_ATTRIBUTES);
  Scan(hwnd, "C:\\W");
  Select(hwnd, {0});
  Press(hwnd, IDC_EXCLUDE);
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       3") << "Exclude keeps the count";
  // Removed on the host, so the entry for b stays in the list and Change meets a file that is
  // gone.
  std::filesystem::remove(box.host("c/W/b"));
  Press(hwnd, IDC_CHANGE);
  // The watcher thread stores a warning before it sends the Enter that answers it, so a warning
  // that has been answered is already in both lists.
  EXPECT_EQ(Warnings(), Entries{"C:\\W\\b"});
  EXPECT_EQ(WarningKinds(), Entries{"Unable to change file attributes"});
  // Just the hidden bit is compared, since the test did not set the other attributes of these
  // files.
  EXPECT_EQ(Mode("C:\\W\\c") & FILE_HIDDEN, FILE_HIDDEN);
  EXPECT_EQ(Mode("C:\\W\\a") & FILE_HIDDEN, 0) << "excluded";
  EXPECT_EQ(ListEntries(hwnd), Entries{});
}

// The bug of clearing archive on a file Samba had marked: its other marks and fields stay,
// and a value Kesto cannot read is warned about and left as it is.
TEST_F(FileAttrTest, ChangeKeepsWhatOtherProgramsStored) {
  // The length is given because the value holds zero bytes; without it the string would end at the
  // first one, which is the very start.
  const std::string blob("\0\0\x05\0\x05\0\0\0\x11\0\0\0\x26\0\0\0\xca\x29\xb4\xad\xde\x91\xdd\x01", 24);
  const std::string unreadable = "\x01\x02binary";
  box.write("c/W/samba.txt");
  box.write("c/W/other.txt");
  auto store = [this](const char* rel, const std::string& value) {
    ASSERT_EQ(setxattr(box.host(rel).c_str(), "user.DOSATTRIB", value.data(), value.size(), 0), 0);
  };
  // A failed read gives an empty string, also when the value is longer than the 64 bytes of the
  // buffer, so it shows up as a mismatch in the comparisons below.
  auto stored = [this](const char* rel) {
    char buf[64];
    ssize_t n = getxattr(box.host(rel).c_str(), "user.DOSATTRIB", buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, static_cast<size_t>(n));
  };
  store("c/W/samba.txt", blob);
  store("c/W/other.txt", unreadable);
  archiveAction = ATTR_CLEAR;
  HWND hwnd = OpenTool(IDM_ATTRIBUTES);
  Scan(hwnd, "C:\\W");
  ASSERT_EQ(ListEntries(hwnd), (Entries{"C:\\W\\other.txt", "C:\\W\\samba.txt"}));
  Press(hwnd, IDC_CHANGE);
  archiveAction = ATTR_IGNORE;
  EXPECT_EQ(Mode("C:\\W\\samba.txt"), FILE_HIDDEN | FILE_SYSTEM);
  std::string changed = blob;
  // Clearing archive turns 0x26 into 0x06, hidden and system; the other 23 bytes must come back
  // exactly as stored.
  changed[12] = 0x06;
  EXPECT_EQ(stored("c/W/samba.txt"), changed);
  EXPECT_EQ(Warnings(), Entries{"C:\\W\\other.txt"});
  EXPECT_EQ(stored("c/W/other.txt"), unreadable);
  EXPECT_EQ(ListEntries(hwnd), Entries{});
}

TEST_F(FileAttrTest, PreferencesChooseActionsAndScope) {
  HWND hwnd = OpenTool(IDM_ATTRIBUTES);
  Press(hwnd, IDC_OPTIONS);
  ASSERT_NE(hwndPrefs, NULLHANDLE);
  // A copy, because hwndPrefs is NULLHANDLE again once the preferences close.
  HWND prefs = hwndPrefs;
  for (USHORT id : {IDC_HIDDEN_IGNORE, IDC_READONLY_IGNORE, IDC_SYSTEM_IGNORE, IDC_ARCHIVE_IGNORE, IDC_SCOPE_CHILDREN}) {
    EXPECT_TRUE(Checked(prefs, id)) << id;
  }
  EXPECT_FALSE(WinIsWindowVisible(hwnd));
  // Cancel must drop both kinds of choice: the program-wide action and the scope held in the
  // settings.
  Check(prefs, IDC_HIDDEN_SET);
  Check(prefs, IDC_SCOPE_CURDIR);
  Press(prefs, IDC_CANCEL);
  EXPECT_EQ(hwndPrefs, NULLHANDLE);
  EXPECT_EQ(hiddenAction, ATTR_IGNORE);
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CHILDREN);
  EXPECT_TRUE(WinIsWindowVisible(hwnd));
  EXPECT_TRUE(WinIsWindowEnabled(hwnd));

  Press(hwnd, IDC_OPTIONS);
  prefs = hwndPrefs;
  Check(prefs, IDC_HIDDEN_SET);
  Check(prefs, IDC_READONLY_CLEAR);
  Check(prefs, IDC_SCOPE_CURDIR);
  Press(prefs, IDC_OK);
  EXPECT_EQ(hiddenAction, ATTR_SET) << "at once";
  EXPECT_EQ(readOnlyAction, ATTR_CLEAR);
  EXPECT_EQ(systemAction, ATTR_IGNORE);
  EXPECT_EQ(archiveAction, ATTR_IGNORE);
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CURDIR);
  // The two choices are kept differently. Ok writes the actions to the globals and the scope to
  // activeSettings; Exit then carries the scope into the tool's own settings, from which the next
  // opening takes it.
  EXPECT_EQ(fileAttrSettings.scope, IDC_SCOPE_CHILDREN) << "until Exit";

  Press(hwnd, IDC_EXIT);
  EXPECT_EQ(fileAttrSettings.scope, IDC_SCOPE_CURDIR);
  hwnd = OpenTool(IDM_ATTRIBUTES);
  Press(hwnd, IDC_OPTIONS);
  prefs = hwndPrefs;
  for (USHORT id : {IDC_HIDDEN_SET, IDC_READONLY_CLEAR, IDC_SYSTEM_IGNORE, IDC_ARCHIVE_IGNORE, IDC_SCOPE_CURDIR}) {
    EXPECT_TRUE(Checked(prefs, id)) << id;
  }
  // The choice must have moved within its group: the button that was checked by default is off
  // now.
  EXPECT_FALSE(Checked(prefs, IDC_HIDDEN_IGNORE));
  Press(prefs, IDC_CANCEL);
}

}  // namespace
