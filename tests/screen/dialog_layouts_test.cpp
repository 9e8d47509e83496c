// The preferences and tool dialogs as they stand on an 80 x 25 screen: evenly spaced controls
// stay evenly spaced and buttons of one width in units have one width in cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm/system.h"
#include "platform/pmwin.h"
#include "resources/kestodlg.h"
#include "resources/resources.h"
#include "support/headless.h"

namespace {

// Handles nothing itself, so the dialogs appear as their templates make them. No tool fills in
// lists or restores settings, which is why the radio buttons and check boxes in the pictures are
// all unmarked.
MRESULT PlainDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// Loads a dialog on a headless text screen and reads it back as lines of UTF-8 text. The window
// system is a member, so gtest makes a new one for each test, but the dialogs within one test
// share it. Picture therefore has to leave the screen as it found it, without the dialog it
// showed.
class DialogLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialogs are loaded by number from this set, so it is bound before the first WinLoadDlg.
    // The window system already exists by then, because members are constructed before SetUp runs.
    WinBindResources(&kestoResources);
  }
  // The dialog at the top left corner of the screen, its rows as text.
  std::vector<std::string> Picture(USHORT id) {
    // The desktop is both parent and owner, so a preferences dialog can be shown without the tool
    // it belongs to.
    const HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, PlainDlgProc, 0, id, nullptr);
    // Zeroed, so a query that fills in nothing leaves a height of 0. The picture then has no rows
    // and cannot match an expected one.
    SWP swp{};
    // The size is asked for before the move because the new position depends on the height. Width
    // and height are in character cells here, and they also decide how much of the screen is cut
    // out below.
    WinQueryWindowPos(dlg, &swp);
    // Window positions count from the bottom of the screen, and y is the lower edge of the dialog.
    // With 25 rows, the 5 rows of the Tree Delete preferences need y = 20 for their top to touch
    // the upper edge, and the 14 rows of the File Search preferences need y = 11. SWP_MOVE changes
    // the position alone, so the two zeros for the size are not used.
    WinSetWindowPos(dlg, HWND_TOP, 0, static_cast<SHORT>(25 - swp.cy), 0, 0, SWP_MOVE);
    QMSG qmsg;
    while (WinPeekMsg(hab_, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab_, &qmsg);
    // Comes after the queue is empty, so that what the messages changed is on the screen before
    // its lines are read.
    pm::UpdateScreen();
    std::vector<std::string> rows;
    for (int y = 0; y < swp.cy; ++y) {
      const std::string line = screen_->line(y);
      // Counts bytes, while col counts characters. The two differ because a frame character takes
      // three bytes in UTF-8 but one cell on the screen.
      size_t end = 0;
      for (int col = 0; col <= swp.cx && end < line.size(); ++end) {
        // A byte of the form 10xxxxxx continues a character, and any other byte begins one. The
        // loop stops at the byte where the character after the last wanted one begins, so none is
        // cut in half. The title row of the Tree Delete preferences is 35 cells wide: 10 frame
        // characters of three bytes and 25 plain ones, so end is 55. On a line that ends with the
        // dialog, the loop stops at the end of the line instead.
        if ((static_cast<unsigned char>(line[end]) & 0xC0) != 0x80 && col++ == swp.cx) break;
      }
      // Blanks inside the frame are kept, and what the screen shows to the right of the dialog is
      // dropped.
      rows.push_back(line.substr(0, end));
    }
    // The next call in the same test draws on the same screen, and this dialog must not be left
    // there. The rows are copies and do not need the window any more.
    WinDestroyWindow(dlg);
    return rows;
  }

  // Declared before the two members below, which are initialised from it. The order of the
  // declarations is the order of construction, so it has to stay first.
  testing_pm::HeadlessPm pm_;
  // Points into pm_ and owns nothing.
  display::HeadlessBackend* screen_ = &pm_.backend();
  HAB hab_ = pm_.hab();
};

// The pictures pin the layouts: the rows of a radio group or of group boxes evenly spaced in
// units are evenly spaced here, buttons of one width in units have one width, and the rows the
// tool dialogs share stand in the same places.
TEST_F(DialogLayouts, PreferencesAndToolDialogs) {
  struct Case {
    USHORT id;
    // The expected rows from top to bottom. The raw string opens with a line break before the
    // first row and has one after the last.
    const char* picture;
  };
  // Each dialog is loaded and destroyed on its own, so the order of the entries has no effect on
  // the result. In the pictures each blank counts, also those just before the right frame: a
  // control that moves by one cell changes its row.
  const Case cases[] = {
      {IDD_FILESEARCHPREFS,
       R"(
┌────────────── File Search Preferences ──────────────┐
│┌ Search Scope ─────────┐   ┌ Search Options ───────┐│
││ ( ) Current Directory │   │[ ] Hidden Files       ││
││ ( ) Current + Children│   │[ ] Read Only Files    ││
││ ( ) Current Drive     │   │[ ] System Files       ││
││ ( ) All Disks         │   │                       ││
││ ( ) Floppy A:         │   │                       ││
││ ( ) Floppy B:         │   │                       ││
││                       │   │                       ││
││                       │   │                       ││
│└───────────────────────┘   └───────────────────────┘│
│                                                     │
│                                 <  Ok   > [Cancel ] │
└─────────────────────────────────────────────────────┘
)"},
      {IDD_FILEDELETEPREFS,
       R"(
┌────────────── File Delete Preferences ──────────────┐
│┌ Search Scope ─────────┐   ┌ Search Options ───────┐│
││ ( ) Current Directory │   │[ ] Hidden Files       ││
││ ( ) Current + Children│   │[ ] Read Only Files    ││
││ ( ) Current Drive     │   │[ ] System Files       ││
││ ( ) All Disks         │   │[ ] Confirm Delete     ││
││ ( ) Floppy A:         │   │                       ││
││ ( ) Floppy B:         │   │                       ││
││                       │   │                       ││
││                       │   │                       ││
│└───────────────────────┘   └───────────────────────┘│
│                                                     │
│                                 <  Ok   > [Cancel ] │
└─────────────────────────────────────────────────────┘
)"},
      {IDD_TREEDELETEPREFS,
       R"(
┌──── Tree Delete Preferences ────┐
│       [ ] Confirm Delete        │
│                                 │
│       <  Ok   > [Cancel ]       │
└─────────────────────────────────┘
)"},
      {IDD_TEXTSEARCHPREFS,
       R"(
┌────────────── Text Search Preferences ──────────────┐
│┌ Search Scope ─────────┐   ┌ Search Options ───────┐│
││ ( ) Current Directory │   │[ ] Hidden Files       ││
││ ( ) Current + Children│   │[ ] Read Only Files    ││
││ ( ) Current Drive     │   │[ ] System Files       ││
││ ( ) All Disks         │   │[ ] Case Sensitive     ││
││ ( ) Floppy A:         │   │                       ││
││ ( ) Floppy B:         │   │                       ││
││                       │   │                       ││
││                       │   │                       ││
│└───────────────────────┘   └───────────────────────┘│
│                                                     │
│                                 <  Ok   > [Cancel ] │
└─────────────────────────────────────────────────────┘
)"},
      {IDD_FILEATTRPREFS,
       R"(
┌───────────────── File Attribute Preferences ──────────────────┐
│┌ Hidden Attribute ────────────────┐  ┌ Search Scope ────────┐ │
││ ( ) Set    ( ) Clear  ( ) Ignore │  │( ) Current Directory │ │
│└──────────────────────────────────┘  │( ) Current + Children│ │
│┌ System Attribute ────────────────┐  │( ) Current Drive     │ │
││ ( ) Set    ( ) Clear  ( ) Ignore │  │( ) All Disks         │ │
│└──────────────────────────────────┘  │( ) Floppy A:         │ │
│┌ Read Only Attribute ─────────────┐  │( ) Floppy B:         │ │
││ ( ) Set    ( ) Clear  ( ) Ignore │  │                      │ │
│└──────────────────────────────────┘  │                      │ │
│┌ Archive Attribute ───────────────┐  │                      │ │
││ ( ) Set    ( ) Clear  ( ) Ignore │  └──────────────────────┘ │
│└──────────────────────────────────┘                           │
│                                        <  Ok   >  [Cancel ]   │
└───────────────────────────────────────────────────────────────┘
)"},
      {IDD_FILESEARCH,
       R"(
┌───────────────────── File Search Utility ─────────────────────┐
│     File Specification:                                       │
│                                                               │
│  Current Drive and Path:                                      │
│                                                               │
│ Searching:                                                    │
│ Matching Files Found                       Found:             │
│                                                               │
│                                                               │
│                                                               │
│                                                               │
│                                                               │
│                                                               │
│                                                               │
│                                                               │
│                                  [Cancel ] [ Print ] [ View  ]│
│[Options... ]                     <  Ok   > [ Exit  ] [ Help  ]│
└───────────────────────────────────────────────────────────────┘
)"},
      {IDD_TEXTSEARCH,
       R"(
┌───────────────────── Text Search Utility ──────────────────────┐
│     File Specification:                                        │
│                                                                │
│         Search Pattern:                                        │
│                                                                │
│  Current Drive and Path:                                       │
│  Searching:                                                    │
│  Files With Search Pattern                 Found:              │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                  [Cancel ] [ Print ] [ View  ] │
│[Options... ]                     <  Ok   > [ Exit  ] [ Help  ] │
└────────────────────────────────────────────────────────────────┘
)"},
      {IDD_FILEDELETE,
       R"(
┌───────────────────── File Delete Utility ──────────────────────┐
│     File Specification:                                        │
│                                                                │
│  Current Drive and Path:                                       │
│                                                                │
│ Searching:                                                     │
│ Files to Delete                            Found:              │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│[  Exclude  ]                               [Cancel ] [Delete ] │
│[Options... ]                     <  Ok   > [ Exit  ] [ Help  ] │
└────────────────────────────────────────────────────────────────┘
)"},
      {IDD_TREEDELETE,
       R"(
┌───────────────────── Tree Delete Utility ──────────────────────┐
│  Current Drive and Path:                                       │
│  Deleting:                                                     │
│                                                                │
│ Directories to Delete                      Found:              │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                            [Cancel ] [Delete ] │
│[Options... ]                     <  Ok   > [ Exit  ] [ Help  ] │
└────────────────────────────────────────────────────────────────┘
)"},
      {IDD_DISKSTATS,
       R"(
┌─────────────────────── Disk Statistics ────────────────────────┐
│     File Specification:   *.*                                  │
│  Current Drive and Path:                                       │
│ Searching:                                                     │
│                                                                │
│                 Disk Information                               │
│                                                                │
│                 bytes Total Disk Capacity                      │
│                 bytes Available on Disk                        │
│                                                                │
│                 Directory Information                          │
│                                                                │
│                 bytes in            files                      │
│                 bytes in            subdirectory files         │
│                 Subdirectories                                 │
│                                                                │
│                        <  Ok   > [ Exit  ] [Cancel ] [ Help  ] │
└────────────────────────────────────────────────────────────────┘
)"},
      {IDD_FILEATTR,
       R"(
┌──────────────────── File Attribute Utility ────────────────────┐
│     File Specification:                                        │
│                                                                │
│  Current Drive and Path:                                       │
│                                                                │
│ Searching:                                                     │
│ Files to Change                            Found:              │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│                                                                │
│[  Exclude  ]                               [Cancel ] [Change ] │
│[Options... ]                     <  Ok   > [ Exit  ] [ Help  ] │
└────────────────────────────────────────────────────────────────┘
)"},
  };
  // A mismatch is recorded without ending the loop, so one run shows all the dialogs that a change
  // of the layout has touched.
  for (const Case& c : cases) {
    // Begins with a line break to match the one that follows the opening of each raw string.
    std::string shown = "\n";
    // Each row gets a line break, the last one too, as in the raw strings. A dialog of 5 rows thus
    // makes a text with 6 line breaks, counting the one at the start.
    for (const std::string& row : Picture(c.id)) shown += row + "\n";
    // Compares the texts byte for byte. The message repeats the picture as it was drawn, with its
    // line breaks, so it can be held against the table row by row.
    EXPECT_EQ(shown, c.picture) << "dialog " << c.id << ":" << shown;
  }
}

}  // namespace
