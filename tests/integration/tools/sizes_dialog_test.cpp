// File Delete and File Attributes over lists of every size from 1 to 129, around each growth
// step of the list's storage, with names a careless path would mangle: each tool acts on exactly
// the listed files, and a name it cannot write as a path is passed over, told, and left alone.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filedelete_fixture.h"
#include "resources/kestodlg.h"
#include "tools/fileattr.h"
#include "tools/filedelete.h"

namespace {

using Entries = std::vector<std::string>;

constexpr int kLargest = 129;
const std::string kSub = "sub ;dir [\xC3\xA9]";
// Beside every list: names the walk must pass over, and a directory it must not touch.
const std::string kBackslash = "back\\slash.txt";
const std::string kTooLong = std::string(76, 'o');  // C:\W\ and these: 81 characters
const char* const kToldBackslash = "1 name holding a backslash was passed over";
const char* const kToldTooLong = "1 name longer than 80 characters was passed over";

// The k-th listed file: its directory below C:\W ("" or kSub) and its host name. Names cycle
// through the odd kinds; each carries k, so that none repeats.
struct OddFile {
  std::string dir, name;
};

OddFile OddName(int k) {
  const std::string n = std::to_string(k);
  const std::string dir = k % 4 == 3 ? kSub : "";
  switch (k % 11) {
    case 0: return {dir, " sp ace " + n + " "};
    case 1: return {dir, ".lead" + n};
    case 2: return {dir, "trail" + n + "."};
    case 3: return {dir, "semi;" + n + "'q\"%.txt"};
    case 4: return {dir, "[brk " + n + "].txt"};
    case 5: return {dir, "caf\xC3\xA9" + n};       // é as one code point
    case 6: return {dir, "cafe\xCC\x81" + n};      // é as e and a combining acute
    case 7: return {dir, "\xE4\xB8\xAD\xE6\x96\x87" + n};  // 中文
    case 8: {
      // The longest full name that is listed: 80 characters.
      const size_t prefix = std::string("C:\\W\\").size() + (dir.empty() ? 0 : dir.size() + 1);
      std::string name = "long" + n + "-";
      return {dir, name + std::string(80 - prefix - name.size(), 'x')};
    }
    case 9: return {dir, "case" + n + ".txt"};
    default: return {dir, "CASE" + std::to_string(k - 1) + ".txt"};  // the one before, in another case
  }
}

std::string DrivePath(const OddFile& f) {
  return "C:\\W\\" + (f.dir.empty() ? "" : f.dir + "\\") + f.name;
}

std::string HostRel(const OddFile& f) { return "c/W/" + (f.dir.empty() ? "" : f.dir + "/") + f.name; }

class ListSizes : public DestructiveToolTest {
 protected:
  // C:\W with its subdirectory and size odd files, the two names passed over, and C:\keep.
  std::vector<OddFile> MakeFiles(int size) {
    std::filesystem::remove_all(box.host("c/W"));
    box.mkdir("c/W/" + kSub);
    box.write("c/W/" + kBackslash, "b");
    box.write("c/W/" + kTooLong, "t");
    box.write("c/keep/kept.txt", "k");
    std::vector<OddFile> files;
    for (int k = 0; k < size; ++k) {
      files.push_back(OddName(k));
      box.write(HostRel(files.back()), "x");
    }
    return files;
  }

  // The scan of C:\W to its end, with the one message that tells what was passed over.
  void ScanTellingWhatWasPassedOver(HWND hwnd, const std::vector<OddFile>& files) {
    ClearMessageBoxes();
    Scan(hwnd, "C:\\W");
    PumpUntil([&] { return !MessageBoxes().empty(); });
    Entries expected, listed = ListEntries(hwnd);
    for (const OddFile& f : files) expected.push_back(DrivePath(f));
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    ASSERT_EQ(MessageBoxes().size(), 1u);
    for (const char* told : {kToldBackslash, kToldTooLong}) {
      EXPECT_NE(MessageBoxes()[0].find(told), std::string::npos) << told << " in\n" << MessageBoxes()[0];
    }
  }

  bool HasDosAttrib(const std::string& rel) {
    return getxattr(box.host(rel).c_str(), "user.DOSATTRIB", nullptr, 0) >= 0 || errno != ENODATA;
  }

  // What neither tool may touch: the two passed over, the directories, C:\keep.
  void ExpectUntouchedAroundTheList() {
    for (const std::string& rel : {"c/W/" + kBackslash, "c/W/" + kTooLong, std::string("c/keep/kept.txt")}) {
      EXPECT_TRUE(box.exists(rel)) << rel;
      EXPECT_FALSE(HasDosAttrib(rel)) << rel;
    }
    EXPECT_EQ(Mode("C:\\W"), FILE_DIRECTORY);
    EXPECT_EQ(Mode("C:\\W\\" + kSub), FILE_DIRECTORY);
    EXPECT_EQ(Mode("C:\\keep"), FILE_DIRECTORY);
  }
};

TEST_F(ListSizes, FileDeleteDeletesExactlyTheListedFilesAtEverySize) {
  fileDeleteSettings.confirmDelete = 0;
  for (int size = 1; size <= kLargest; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::vector<OddFile> files = MakeFiles(size);
    HWND hwnd = OpenTool(IDM_DELETEFILES);
    ScanTellingWhatWasPassedOver(hwnd, files);
    Press(hwnd, IDC_DELETE);
    EXPECT_EQ(Warnings(), Entries{});
    EXPECT_EQ(ListEntries(hwnd), Entries{});
    EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
    for (const OddFile& f : files) EXPECT_FALSE(box.exists(HostRel(f))) << DrivePath(f);
    ExpectUntouchedAroundTheList();
    Press(hwnd, IDC_EXIT);
    ClearWarnings();
    if (HasFailure()) break;
  }
}

TEST_F(ListSizes, HiddenSetChangesExactlyTheListedFilesAtEverySize) {
  hiddenAction = ATTR_SET;
  for (int size = 1; size <= kLargest; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::vector<OddFile> files = MakeFiles(size);
    HWND hwnd = OpenTool(IDM_ATTRIBUTES);
    ScanTellingWhatWasPassedOver(hwnd, files);
    Press(hwnd, IDC_CHANGE);
    EXPECT_EQ(Warnings(), Entries{});
    EXPECT_EQ(ListEntries(hwnd), Entries{});
    EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
    for (const OddFile& f : files) EXPECT_EQ(Mode(DrivePath(f)), FILE_HIDDEN | FILE_ARCHIVED) << DrivePath(f);
    ExpectUntouchedAroundTheList();
    Press(hwnd, IDC_EXIT);
    ClearWarnings();
    if (HasFailure()) break;
  }
  hiddenAction = ATTR_IGNORE;
}

}  // namespace
