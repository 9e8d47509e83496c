// File Search from the main window's menu command to the list: the frame that every tool
// dialog shares, on its exemplar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/globals.h"
#include "integration/tools/filesearch_fixture.h"
#include "platform/kernel/threads.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "tools/tooltable.h"

namespace {

using Entries = std::vector<std::string>;

// Gives each test a small tree under C:\work, two text files, one of them in sub1, and an empty
// sub2, with C:\work as the current directory. A scan with the default settings therefore finds
// two files, and the tests that add more count from there: 20 added make 22, 200 added make 202.
class FileSearchTest : public ToolTest {
 protected:
  // The directory is made current last, once the files written above have brought it into being.
  void SetUp() override {
    ToolTest::SetUp();
    box.write("c/work/a.txt", "a");
    box.write("c/work/sub1/b.txt", "b");
    box.mkdir("c/work/sub2");
    SetCurrent("C:\\work");
  }

  // The buttons that are enabled, of those the frame switches.
  std::string EnabledButtons(HWND hwnd) {
    // The names are joined in the order of this table, so the strings the tests expect must follow
    // it, for example "Ok Exit Options Help" for an idle tool with no results yet.
    static const std::pair<USHORT, const char*> buttons[] = {
        {IDC_OK, "Ok"},         {IDC_EXIT, "Exit"},   {IDC_OPTIONS, "Options"}, {IDC_HELP, "Help"},
        {IDC_CANCEL, "Cancel"}, {IDC_PRINT, "Print"}, {IDC_VIEW, "View"},
    };
    std::string names;
    for (auto [id, name] : buttons) {
      // The blank goes before each name but the first, so the result has none at either end.
      if (Enabled(hwnd, id)) names += names.empty() ? name : std::string(" ") + name;
    }
    return names;
  }

  bool Focused(HWND hwnd, USHORT id) {
    return WinQueryFocus(HWND_DESKTOP, FALSE) == WinWindowFromID(hwnd, id);
  }
};

TEST_F(FileSearchTest, OpensWithSettingsAndCurrentDirectory) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  EXPECT_EQ(hwnd, hwndFileSearch);
  EXPECT_EQ(Text(hwnd, IDC_FILESPEC), "*.*");
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "C:\\work");
  // Print and View are missing because no scan has filled the list yet.
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help");
  EXPECT_TRUE(Focused(hwnd, IDC_FILESPEC));
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  // TRUE makes the menu look for the item in its submenus too, and the mask leaves a single bit,
  // so the answer is either MIA_DISABLED or 0.
  USHORT attr = SHORT1FROMMR(
      WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_FILE, TRUE), MPFROMSHORT(MIA_DISABLED)));
  EXPECT_EQ(attr, MIA_DISABLED) << "the main menu is disabled while a tool is open";
}

TEST_F(FileSearchTest, RootShowsDriveAlone) {
  SetCurrent("C:");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  EXPECT_EQ(Text(hwnd, IDC_DRIVEPATH), "C:\\");
}

// Blanks around the specification are dropped and case does not matter: the typed "  *.TXT  "
// finds both lower-case names. The file in sub1 is listed before the one in the start directory.
TEST_F(FileSearchTest, ExampleWalkListsDeepestFirst) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_FILESPEC, "  *.TXT  ");
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), (Entries{"C:\\work\\sub1\\b.txt", "C:\\work\\a.txt"}));
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       2");
  EXPECT_EQ(Text(hwnd, IDC_SEARCHING), "");
  // Made a std::string so that the text is compared and not a pointer.
  EXPECT_EQ(std::string(activeSettings.fileSpec), "*.TXT") << "trimmed";
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help Print View");
  EXPECT_TRUE(Focused(hwnd, IDC_FILESPEC));
}

TEST_F(FileSearchTest, WhatTheSpecificationAndFlagsTake) {
  box.write("c/work/sub2/readme.txt", "");
  box.write("c/work/README.TXT.BAK", "");
  box.write("c/work/hidden.dat", "");
  box.write("c/work/ro.dat", "");
  box.write("c/work/hiddenro.dat", "");
  // The names are given in upper case although the files were written in lower case: these calls
  // must find them regardless of case.
  ASSERT_EQ(DosSetFileMode("C:\\work\\HIDDEN.DAT", FILE_HIDDEN, 0), NO_ERROR);
  ASSERT_EQ(DosSetFileMode("C:\\work\\RO.DAT", FILE_READONLY, 0), NO_ERROR);
  ASSERT_EQ(DosSetFileMode("C:\\work\\HIDDENRO.DAT", FILE_HIDDEN | FILE_READONLY, 0), NO_ERROR);
  struct Case {
    const char* spec;
    USHORT hidden, readOnly;
    Entries entries;
  };
  // A file needs the flag for every such attribute it has, so hiddenro.dat appears just when both
  // are on. README.TXT matches the whole name and leaves README.TXT.BAK out. In the last case
  // a.txt comes before README.TXT.BAK, which plain byte order would put first.
  const Case cases[] = {
      {"README.TXT", 0, 0, {"C:\\work\\sub2\\readme.txt"}},
      {"*.DAT", 0, 0, {}},
      {"*.DAT", 1, 0, {"C:\\work\\hidden.dat"}},
      {"*.DAT", 0, 1, {"C:\\work\\ro.dat"}},
      {"*.DAT", 1, 1, {"C:\\work\\hidden.dat", "C:\\work\\hiddenro.dat", "C:\\work\\ro.dat"}},
      {"*.*", 0, 0,
       {"C:\\work\\sub1\\b.txt", "C:\\work\\sub2\\readme.txt", "C:\\work\\a.txt",
        "C:\\work\\README.TXT.BAK"}},
  };
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  for (const Case& c : cases) {
    // The flags go straight into activeSettings, without the preferences dialog. This has to
    // follow OpenTool, because opening a tool loads activeSettings from that tool's saved
    // settings.
    activeSettings.hiddenFiles = c.hidden;
    activeSettings.readOnlyFiles = c.readOnly;
    SetText(hwnd, IDC_FILESPEC, c.spec);
    SetText(hwnd, IDC_DRIVEPATH, "C:\\work");
    RunScan(hwnd);
    EXPECT_EQ(ListEntries(hwnd), c.entries) << c.spec << " hidden " << c.hidden << " read-only " << c.readOnly;
  }
}

TEST_F(FileSearchTest, RootStartNamesEntriesFromTheDrive) {
  box.write("c/top.txt", "");
  SetCurrent("C:");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  // Keeps the walk out of C:\work, so the file in the root is the one entry; its name must have a
  // single backslash after the drive.
  activeSettings.scope = IDC_SCOPE_CURDIR;
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\top.txt"});
}

TEST_F(FileSearchTest, ButtonSetsBeforeDuringAndAfter) {
  for (int i = 0; i < 20; ++i) box.write("c/work/many/f" + std::to_string(i) + ".txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help");
  // Press and not RunScan, which would come back after the end of the scan and miss the state in
  // between.
  Press(hwnd, IDC_OK);
  // The walker waits for the first event to be handled, so the run is still going.
  EXPECT_EQ(scanRunning, 1);
  EXPECT_EQ(EnabledButtons(hwnd), "Cancel");
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  // The walker needs its events handled, so the test keeps pumping messages until the run is over
  // and waits for the thread afterwards.
  PumpUntil([] { return scanRunning == 0; });
  WaitScanThreadEnded();
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help Print View");
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "      22");
}

TEST_F(FileSearchTest, SecondOkStartsListAndCountAgain) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd).size(), 2u);
  SetText(hwnd, IDC_FILESPEC, "A.TXT");
  // The old entries and the old count must be gone as soon as Ok is handled, before the new scan
  // delivers anything.
  Press(hwnd, IDC_OK);
  EXPECT_EQ(ListEntries(hwnd), Entries{});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       0");
  PumpUntil([] { return scanRunning == 0; });
  WaitScanThreadEnded();
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\work\\a.txt"});
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), "       1");
}

TEST_F(FileSearchTest, TypedDriveLetterIsSelectedAndKept) {
  // Both drives have a \temp, each with a file of its own, so the entry listed tells which drive
  // was searched.
  box.write("d/temp/d.txt", "");
  box.write("c/temp/c.txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_DRIVEPATH, "d:\\temp");
  RunScan(hwnd);
  USHORT drive;
  ULONG map;
  DosQCurDisk(&drive, &map);
  // Drives are numbered from 1 for A, so 4 is D. The scan has changed the current drive, and the
  // entries show the letter in upper case though it was typed in lower case.
  EXPECT_EQ(drive, 4);
  EXPECT_EQ(ListEntries(hwnd), Entries{"D:\\temp\\d.txt"});
  // Without a letter the drive typed last is checked, not the drive the dialog opened on.
  SetText(hwnd, IDC_DRIVEPATH, "\\temp");
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), Entries{"D:\\temp\\d.txt"});
  EXPECT_EQ(MessageBoxes().size(), 0u);
}

// The counterpart of the test above: no letter has been typed since the dialog opened, so the path
// is taken on C, the current drive at that time.
TEST_F(FileSearchTest, PathWithoutLetterUsesTheOpeningDrive) {
  box.write("c/temp/c.txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_DRIVEPATH, "\\temp");
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd), Entries{"C:\\temp\\c.txt"});
}

TEST_F(FileSearchTest, FailedChecksReportAndStayIdle) {
  struct Case {
    const char* path;
    const char* message;
  };
  // The first path fails on the drive, the second on the directory of a drive that works. The
  // first message shows the letter in upper case, the second the path as typed.
  const Case cases[] = {
      {"e:\\", "Drive E: is not responding"},
      {"c:\\nothere", "Unable to select 'c:\\nothere'"},
  };
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  for (const Case& c : cases) {
    int started = scanThreadsStarted;
    // Message boxes add up over the cases, so each case counts from where the one before ended.
    size_t boxes = MessageBoxes().size();
    SetText(hwnd, IDC_DRIVEPATH, c.path);
    Press(hwnd, IDC_OK);
    Pump();
    ASSERT_EQ(MessageBoxes().size(), boxes + 1) << c.path;
    EXPECT_NE(MessageBoxes().back().find(c.message), std::string::npos) << MessageBoxes().back();
    // The path is checked before a thread is started, so a failure leaves nothing running and the
    // buttons as they were.
    EXPECT_EQ(scanThreadsStarted, started);
    EXPECT_EQ(scanRunning, 0);
    EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help");
    EXPECT_EQ(ListEntries(hwnd), Entries{});
    EXPECT_TRUE(Focused(hwnd, IDC_FILESPEC));
  }
}

// Four blanks trim to an empty specification. The tool then starts no thread and shows no message;
// it just leaves the focus in the field to be filled.
TEST_F(FileSearchTest, BlankSpecificationStartsNothing) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  int started = scanThreadsStarted;
  SetText(hwnd, IDC_FILESPEC, "    ");
  Press(hwnd, IDC_OK);
  Pump();
  EXPECT_EQ(scanThreadsStarted, started);
  EXPECT_EQ(MessageBoxes().size(), 0u);
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help");
  EXPECT_TRUE(Focused(hwnd, IDC_FILESPEC));
}

// With no scan running Cancel has nothing to stop, and it must not close the dialog as Exit does.
TEST_F(FileSearchTest, CancelWhileIdleDoesNothing) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  Press(hwnd, IDC_CANCEL);
  Pump();
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help");
  EXPECT_EQ(hwndFileSearch, hwnd);
}

TEST_F(FileSearchTest, CancelKeepsWhatWasFound) {
  // Enough files that the scan is still going when three entries have arrived and Cancel is
  // pressed.
  for (int i = 0; i < 200; ++i) box.write("c/work/f" + std::to_string(1000 + i) + ".txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  Press(hwnd, IDC_OK);
  PumpUntil([&] { return ListEntries(hwnd).size() >= 3; });
  Press(hwnd, IDC_CANCEL);
  EXPECT_EQ(scanRunning, 0);
  EXPECT_EQ(EnabledButtons(hwnd), "Cancel") << "idle only once SE_DONE is handled";
  // Waiting for scanRunning would return at once, since Cancel has already made it 0. The Cancel
  // button going off is the sign that SE_DONE was handled and the list is final.
  PumpUntil([&] { return !Enabled(hwnd, IDC_CANCEL); });
  WaitScanThreadEnded();
  size_t kept = ListEntries(hwnd).size();
  EXPECT_GE(kept, 3u);
  // Fewer than the 202 files there are shows that the walk stopped early.
  EXPECT_LT(kept, 202u);
  // Where the walk stops varies, so the expected text is built from the list: 57 entries would
  // give six blanks and "57".
  EXPECT_EQ(Text(hwnd, IDC_FOUNDCOUNT), std::string(8 - std::to_string(kept).size(), ' ') + std::to_string(kept));
  EXPECT_EQ(EnabledButtons(hwnd), "Ok Exit Options Help Print View");
}

// Esc reaches a tool as DID_CANCEL, which no tool takes: a running search goes on to its end
// and an idle tool stays open; Cancel stops and Exit closes.
TEST_F(FileSearchTest, EscStopsNoSearch) {
  for (int i = 0; i < 200; ++i) box.write("c/work/f" + std::to_string(1000 + i) + ".txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  Press(hwnd, IDC_OK);
  pm.key(display::Key::Esc);
  PumpUntil([] { return scanRunning == 0; });
  WaitScanThreadEnded();
  // All 200 files and the two of the fixture: the key cut nothing off.
  EXPECT_EQ(ListEntries(hwnd).size(), 202u);
  EXPECT_EQ(hwndActiveTool, hwnd);
}

TEST_F(FileSearchTest, EscClosesNoTool) {
  for (USHORT command : {IDM_TEXTSEARCH, IDM_FILESEARCH, IDM_DELETEFILES, IDM_ATTRIBUTES,
                         IDM_STATISTICS, IDM_DELETETREE}) {
    SCOPED_TRACE(command);
    HWND hwnd = OpenTool(command);
    pm.key(display::Key::Esc);
    EXPECT_EQ(hwndActiveTool, hwnd);
    EXPECT_TRUE(WinIsWindowVisible(hwnd));
    // Each tool is closed before the next is opened, as the main menu is disabled while one is
    // open.
    Press(hwnd, IDC_EXIT);
    Pump();
    EXPECT_EQ(hwndActiveTool, NULLHANDLE);
  }
}

TEST_F(FileSearchTest, ExitKeepsSettingsForTheSameToolOnly) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_FILESPEC, "*.TXT");
  RunScan(hwnd);
  // Changed after the scan and still kept: what counts is the state of activeSettings at Exit, not
  // at Ok.
  activeSettings.scope = IDC_SCOPE_CURDIR;
  Press(hwnd, IDC_EXIT);
  Pump();
  EXPECT_EQ(hwndFileSearch, NULLHANDLE);
  EXPECT_EQ(hwndActiveTool, NULLHANDLE);
  USHORT attr = SHORT1FROMMR(
      WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_FILE, TRUE), MPFROMSHORT(MIA_DISABLED)));
  EXPECT_EQ(attr, 0) << "the main menu is enabled again";

  // Another tool opens with its own settings, so neither the specification nor the scope of File
  // Search may show here, although both tools work through activeSettings.
  HWND text = OpenTool(IDM_TEXTSEARCH);
  EXPECT_EQ(Text(text, IDC_FILESPEC), "*.*");
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CHILDREN);
  Press(text, IDC_EXIT);
  Pump();

  hwnd = OpenTool(IDM_FILESEARCH);
  EXPECT_EQ(Text(hwnd, IDC_FILESPEC), "*.TXT");
  EXPECT_EQ(activeSettings.scope, IDC_SCOPE_CURDIR);
}

TEST_F(FileSearchTest, ThreadThatCannotStartReportsAndClosesWithoutSaving) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  SetText(hwnd, IDC_FILESPEC, "*.TXT");
  // Switched off again straight after the press, before any ASSERT can leave the test, so that
  // later thread starts are not made to fail as well.
  kernel::FailThreadStarts(true);
  Press(hwnd, IDC_OK);
  kernel::FailThreadStarts(false);
  Pump();
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("Unable to perform requested operation"), std::string::npos);
  EXPECT_NE(MessageBoxes()[0].find("Kesto Error"), std::string::npos);
  // The failure closes the tool by itself, without Exit, and so skips the saving that Exit does.
  EXPECT_FALSE(WinIsWindow(0, hwnd));
  EXPECT_EQ(hwndFileSearch, NULLHANDLE);
  EXPECT_EQ(hwndActiveTool, NULLHANDLE);
  USHORT attr = SHORT1FROMMR(
      WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_FILE, TRUE), MPFROMSHORT(MIA_DISABLED)));
  EXPECT_EQ(attr, 0) << "the main menu is enabled again";

  hwnd = OpenTool(IDM_FILESEARCH);
  EXPECT_EQ(Text(hwnd, IDC_FILESPEC), "*.*") << "what was typed is not saved";
  RunScan(hwnd);
  EXPECT_EQ(ListEntries(hwnd).size(), 2u) << "the next start works";
}

TEST_F(FileSearchTest, OptionsCancelKeepsAndOkTakes) {
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  Press(hwnd, IDC_OPTIONS);
  Pump();
  ASSERT_NE(hwndPrefs, NULLHANDLE);
  EXPECT_FALSE(WinIsWindowEnabled(hwnd));
  // The message sets the box directly, and the preferences are then closed by Cancel, so the
  // change must not reach activeSettings.
  WinSendDlgItemMsg(hwndPrefs, IDC_HIDDENFILES, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  Press(hwndPrefs, IDC_CANCEL);
  Pump();
  EXPECT_EQ(activeSettings.hiddenFiles, 0);
  EXPECT_TRUE(WinIsWindowEnabled(hwnd));

  Press(hwnd, IDC_OPTIONS);
  Pump();
  ASSERT_NE(hwndPrefs, NULLHANDLE);
  WinSendDlgItemMsg(hwndPrefs, IDC_HIDDENFILES, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
  Press(hwndPrefs, IDC_OK);
  Pump();
  EXPECT_EQ(activeSettings.hiddenFiles, 1);
  EXPECT_TRUE(WinIsWindowEnabled(hwnd));
  // Ok changes the working copy for the scans of this dialog; the tool's saved settings stay as
  // they were for now.
  EXPECT_EQ(fileSearchSettings.hiddenFiles, 0) << "saved only at Exit";
}

TEST_F(FileSearchTest, LongNamesPassedOverAreReportedOnce) {
  // 90 letters and ".txt" make 94 characters, over the limit of 80. The file is left out of the
  // list, which keeps the two of the fixture, and is reported in one message at the end of the
  // scan.
  box.write("c/work/" + std::string(90, 'n') + ".txt", "");
  HWND hwnd = OpenTool(IDM_FILESEARCH);
  RunScan(hwnd);
  Pump();
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_NE(MessageBoxes()[0].find("1 name longer than 80 characters was passed over"), std::string::npos)
      << MessageBoxes()[0];
  EXPECT_EQ(ListEntries(hwnd).size(), 2u);
}

}  // namespace
