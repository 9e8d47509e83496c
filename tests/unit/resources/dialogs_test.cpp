// The dialog templates against their tables: every control's kind, id, text and rectangle in
// template order, the frame of every dialog, and the styles that make tab order and groups work.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "unit/resources/find_resource.h"

namespace {

// Compares the program's dialog templates, found as resources by their ids, with a table of what
// they must contain. A parameterized test takes one table entry at a time and checks the frame,
// then the controls by index, translating each kind into a window class and its style bits. The
// window bits in the upper half of the style are left to a second test, which works out tab stops
// and group starts from neighbouring controls. A last test covers the extra lines of the About
// box, which its table entry does not list.
enum Kind { kLText, kRText, kCText, kGroupBox, kIcon, kPush, kDefPush, kHelpPush, kRadio, kCheck,
            kEntry, kList, kMultiList };

// One control as the template must hold it. Several controls of a dialog can share the id 0xFFFF,
// so controls are matched by their position and not by id. The rectangle is in dialog units with y
// counted up from the bottom edge, which is why the push buttons have the small y values.
struct ExpectedControl {
  Kind kind;
  USHORT id;
  const char* text;
  SHORT x, y, cx, cy;
};

// The controls stand in template order. That order also decides the tab order and the groups, so
// two rows cannot be exchanged here without the same change in the template.
struct ExpectedDialog {
  USHORT id;
  const char* title;
  SHORT x, y, cx, cy;
  std::vector<ExpectedControl> controls;
};

// The tests take their dialog ids from this table, so a new template is checked only once it has
// an entry here. Control ids repeat between dialogs, such as 210 to 215 for the search scope, and
// mean something only together with the dialog. In the delete confirmations 4100 and 4101 Cancel
// is the default button instead of Ok, and the warnings 4200 and 4202 have no default button. The
// entry for 100 lists only the first four controls of its template.
const std::vector<ExpectedDialog> kDialogs = {
  {100, "About KESTO", 8, 7, 220, 129, {
      {kLText, 0xFFFF, "Kesto", 83, 114, 92, 8},
      {kLText, 0xFFFF, "Version 1.3", 101, 106, 64, 8},
      {kDefPush, 1003, "OK", 92, 4, 38, 13},
      {kIcon, 0xFFFF, "#1", 55, 106, 20, 16},
  }},
  {200, "File Search Preferences", 8, 6, 218, 111, {
      {kDefPush, 1003, "Ok", 135, 4, 38, 13},
      {kPush, 1002, "Cancel", 175, 4, 38, 13},
      {kGroupBox, 0xFFFF, "Search Scope", 5, 21, 99, 86},
      {kRadio, 210, "Current Directory", 10, 85, 90, 10},
      {kRadio, 211, "Current + Children", 10, 73, 90, 10},
      {kRadio, 212, "Current Drive", 10, 61, 90, 10},
      {kRadio, 213, "All Disks", 10, 49, 90, 10},
      {kRadio, 214, "Floppy A:", 10, 37, 90, 10},
      {kRadio, 215, "Floppy B:", 10, 25, 90, 10},
      {kGroupBox, 0xFFFF, "Search Options", 114, 21, 99, 86},
      {kCheck, 222, "Hidden Files", 118, 85, 93, 10},
      {kCheck, 221, "Read Only Files", 118, 73, 91, 10},
      {kCheck, 223, "System Files", 118, 61, 91, 10},
  }},
  {201, "File Delete Preferences", 8, 6, 218, 111, {
      {kDefPush, 1003, "Ok", 135, 4, 38, 13},
      {kPush, 1002, "Cancel", 175, 4, 38, 13},
      {kGroupBox, 0xFFFF, "Search Scope", 5, 21, 99, 86},
      {kRadio, 210, "Current Directory", 10, 85, 90, 10},
      {kRadio, 211, "Current + Children", 10, 73, 90, 10},
      {kRadio, 212, "Current Drive", 10, 61, 90, 10},
      {kRadio, 213, "All Disks", 10, 49, 90, 10},
      {kRadio, 214, "Floppy A:", 10, 37, 90, 10},
      {kRadio, 215, "Floppy B:", 10, 25, 90, 10},
      {kGroupBox, 0xFFFF, "Search Options", 114, 21, 99, 86},
      {kCheck, 222, "Hidden Files", 118, 85, 93, 10},
      {kCheck, 221, "Read Only Files", 118, 73, 91, 10},
      {kCheck, 223, "System Files", 118, 61, 91, 10},
      {kCheck, 224, "Confirm Delete", 118, 49, 91, 10},
  }},
  {202, "Tree Delete Preferences", 9, 8, 138, 43, {
      {kDefPush, 1003, "Ok", 31, 3, 38, 13},
      {kPush, 1002, "Cancel", 73, 3, 38, 13},
      {kCheck, 224, "Confirm Delete", 33, 25, 77, 10},
  }},
  {203, "Text Search Preferences", 8, 6, 218, 111, {
      {kDefPush, 1003, "Ok", 135, 4, 38, 13},
      {kPush, 1002, "Cancel", 175, 4, 38, 13},
      {kGroupBox, 0xFFFF, "Search Scope", 5, 21, 99, 86},
      {kRadio, 210, "Current Directory", 10, 85, 90, 10},
      {kRadio, 211, "Current + Children", 10, 73, 90, 10},
      {kRadio, 212, "Current Drive", 10, 61, 90, 10},
      {kRadio, 213, "All Disks", 10, 49, 90, 10},
      {kRadio, 214, "Floppy A:", 10, 37, 90, 10},
      {kRadio, 215, "Floppy B:", 10, 25, 90, 10},
      {kGroupBox, 0xFFFF, "Search Options", 114, 21, 99, 86},
      {kCheck, 222, "Hidden Files", 118, 85, 93, 10},
      {kCheck, 221, "Read Only Files", 118, 73, 91, 10},
      {kCheck, 223, "System Files", 118, 61, 91, 10},
      {kCheck, 220, "Case Sensitive", 118, 49, 89, 10},
  }},
  {204, "File Attribute Preferences", 13, 8, 260, 122, {
      {kDefPush, 1003, "Ok", 164, 6, 38, 13},
      {kPush, 1002, "Cancel", 207, 6, 38, 13},
      {kGroupBox, 0xFFFF, "Search Scope", 155, 27, 98, 86},
      {kRadio, 210, "Current Directory", 159, 92, 90, 10},
      {kRadio, 211, "Current + Children", 159, 80, 90, 10},
      {kRadio, 212, "Current Drive", 159, 68, 90, 10},
      {kRadio, 213, "All Disks", 159, 56, 90, 10},
      {kRadio, 214, "Floppy A:", 159, 44, 90, 10},
      {kRadio, 215, "Floppy B:", 159, 32, 90, 10},
      {kGroupBox, 0xFFFF, "Archive Attribute", 3, 3, 144, 22},
      {kRadio, 304, "Set", 10, 6, 42, 10},
      {kRadio, 314, "Clear", 55, 6, 42, 10},
      {kRadio, 324, "Ignore", 100, 6, 42, 10},
      {kGroupBox, 0xFFFF, "Read Only Attribute", 3, 33, 143, 22},
      {kRadio, 302, "Set", 9, 36, 42, 10},
      {kRadio, 312, "Clear", 55, 36, 42, 10},
      {kRadio, 322, "Ignore", 100, 36, 43, 10},
      {kGroupBox, 0xFFFF, "System Attribute", 3, 63, 144, 22},
      {kRadio, 303, "Set", 10, 66, 42, 10},
      {kRadio, 313, "Clear", 55, 66, 42, 10},
      {kRadio, 323, "Ignore", 100, 66, 43, 10},
      {kGroupBox, 0xFFFF, "Hidden Attribute", 3, 93, 144, 22},
      {kRadio, 301, "Set", 10, 96, 41, 10},
      {kRadio, 311, "Clear", 55, 96, 42, 10},
      {kRadio, 321, "Ignore", 100, 96, 42, 10},
  }},
  {2000, "File Search Utility", 8, 7, 261, 143, {
      {kRText, 0xFFFF, "File Specification:", 5, 129, 98, 8},
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 115, 101, 8},
      {kRText, 0xFFFF, "Found:", 175, 90, 30, 8},
      {kRText, 0xFFFF, "Searching:", 5, 101, 46, 8},
      {kLText, 0xFFFF, "Matching Files Found", 9, 90, 93, 8},
      {kEntry, 2005, " ", 109, 130, 143, 8},
      {kEntry, 2006, " ", 109, 116, 143, 8},
      {kDefPush, 1003, "Ok", 139, 1, 38, 13},
      {kPush, 1006, "Exit", 180, 1, 38, 13},
      {kHelpPush, 1010, "Help", 221, 1, 38, 13},
      {kPush, 1002, "Cancel", 139, 15, 38, 13},
      {kPush, 1005, "Print", 180, 15, 38, 13},
      {kPush, 1011, "View", 221, 15, 38, 13},
      {kPush, 1007, "Options...", 5, 1, 52, 13},
      {kList, 2004, "", 5, 31, 250, 57},
      {kLText, 2003, " ", 55, 101, 199, 8},
      {kLText, 2002, " ", 209, 90, 44, 8},
  }},
  {3000, "Text Search Utility", 9, 7, 262, 143, {
      {kRText, 0xFFFF, "File Specification:", 5, 131, 98, 8},
      {kRText, 0xFFFF, "Search Pattern:", 9, 117, 94, 8},
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 104, 101, 8},
      {kRText, 0xFFFF, "Found:", 175, 77, 30, 8},
      {kRText, 0xFFFF, "Searching:", 7, 91, 46, 8},
      {kLText, 0xFFFF, "Files With Search Pattern", 11, 77, 115, 8},
      {kEntry, 2005, " ", 109, 132, 143, 8},
      {kEntry, 3001, " ", 109, 118, 143, 8},
      {kEntry, 2006, " ", 109, 104, 143, 8},
      {kDefPush, 1003, "Ok", 139, 1, 38, 13},
      {kPush, 1006, "Exit", 180, 1, 38, 13},
      {kHelpPush, 1010, "Help", 221, 1, 38, 13},
      {kPush, 1002, "Cancel", 139, 15, 38, 13},
      {kPush, 1005, "Print", 180, 15, 38, 13},
      {kPush, 1011, "View", 221, 15, 38, 13},
      {kPush, 1007, "Options...", 5, 1, 52, 13},
      {kList, 2004, "", 6, 33, 250, 42},
      {kLText, 2003, " ", 55, 91, 198, 8},
      {kLText, 2002, " ", 209, 77, 44, 8},
  }},
  {4000, "File Delete Utility", 10, 7, 262, 144, {
      {kRText, 0xFFFF, "File Specification:", 5, 131, 98, 8},
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 117, 101, 8},
      {kRText, 0xFFFF, "Found:", 175, 90, 30, 8},
      {kRText, 0xFFFF, "Searching:", 5, 103, 46, 8},
      {kLText, 0xFFFF, "Files to Delete", 9, 90, 92, 8},
      {kEntry, 2005, " ", 109, 131, 142, 8},
      {kEntry, 2006, " ", 109, 117, 142, 8},
      {kDefPush, 1003, "Ok", 141, 1, 38, 13},
      {kPush, 1006, "Exit", 181, 1, 38, 13},
      {kHelpPush, 1010, "Help", 220, 1, 38, 13},
      {kPush, 1002, "Cancel", 181, 15, 38, 13},
      {kPush, 1008, "Delete", 220, 15, 38, 13},
      {kPush, 1007, "Options...", 3, 1, 52, 13},
      {kPush, 1009, "Exclude", 3, 15, 52, 13},
      {kMultiList, 2004, "", 7, 31, 250, 58},
      {kLText, 2003, " ", 55, 103, 201, 8},
      {kLText, 2002, " ", 208, 90, 44, 8},
  }},
  {4100, "File Delete Confirmation", 9, 7, 184, 49, {
      {kPush, 1003, "Ok", 51, 3, 38, 13},
      {kDefPush, 1002, "Cancel", 94, 3, 38, 13},
      {kCText, 0xFFFF, "Files in List Box are to be Deleted!", 5, 36, 173, 8},
      {kCText, 0xFFFF, "Confirm?", 5, 26, 175, 8},
  }},
  {4101, "Directory Delete Confirmation", 9, 7, 200, 49, {
      {kPush, 1003, "Ok", 63, 3, 38, 13},
      {kDefPush, 1002, "Cancel", 105, 3, 38, 13},
      {kCText, 0xFFFF, "Directories in List Box are to be Deleted!", 3, 36, 192, 8},
      {kCText, 0xFFFF, "Confirm?", 4, 26, 193, 8},
  }},
  {4200, "KESTO Warning Message", 9, 7, 185, 49, {
      {kPush, 1003, "Ok", 73, 3, 38, 13},
      {kCText, 0xFFFF, "Unable to delete file", 6, 36, 173, 8},
      {kEntry, 4201, " ", 5, 25, 175, 8},
  }},
  {4202, "KESTO Warning Message", 9, 7, 185, 49, {
      {kPush, 1003, "Ok", 73, 3, 38, 13},
      {kCText, 0xFFFF, "Unable to change file attributes", 6, 36, 173, 8},
      {kEntry, 4201, " ", 5, 25, 175, 8},
  }},
  {4300, "Tree Delete Utility", 10, 7, 262, 144, {
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 131, 101, 8},
      {kRText, 0xFFFF, "Found:", 175, 105, 30, 8},
      {kLText, 0xFFFF, "Directories to Delete", 9, 105, 93, 8},
      {kEntry, 2006, " ", 109, 131, 142, 8},
      {kDefPush, 1003, "Ok", 141, 1, 38, 13},
      {kPush, 1006, "Exit", 181, 1, 38, 13},
      {kHelpPush, 1010, "Help", 220, 1, 38, 13},
      {kPush, 1002, "Cancel", 181, 15, 38, 13},
      {kPush, 1008, "Delete", 220, 15, 38, 13},
      {kPush, 1007, "Options...", 3, 1, 52, 13},
      {kMultiList, 2004, "", 5, 31, 250, 74},
      {kLText, 2002, " ", 209, 105, 44, 8},
      {kLText, 2003, " ", 53, 117, 204, 8},
      {kRText, 0xFFFF, "Deleting:", 9, 117, 40, 8},
  }},
  {4400, "Disk Statistics", 10, 7, 262, 144, {
      {kRText, 0xFFFF, "File Specification:", 6, 131, 98, 8},
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 117, 101, 8},
      {kRText, 0xFFFF, "Searching:", 5, 103, 46, 8},
      {kEntry, 2005, "*.*", 109, 131, 142, 8},
      {kEntry, 2006, " ", 109, 117, 142, 8},
      {kDefPush, 1003, "Ok", 100, 1, 38, 13},
      {kPush, 1006, "Exit", 141, 1, 38, 13},
      {kHelpPush, 1010, "Help", 220, 1, 38, 13},
      {kLText, 2003, " ", 55, 103, 201, 8},
      {kPush, 1002, "Cancel", 180, 1, 38, 13},
      {kLText, 4411, "bytes Total Disk Capacity", 70, 80, 111, 8},
      {kLText, 4412, "bytes Available on Disk", 70, 70, 105, 8},
      {kLText, 4413, "bytes in", 70, 40, 34, 8},
      {kLText, 4414, "bytes in", 70, 30, 33, 8},
      {kLText, 4409, "Disk Information", 70, 92, 72, 8},
      {kLText, 0xFFFF, "Directory Information", 70, 55, 90, 8},
      {kLText, 4416, "files", 150, 40, 25, 8},
      {kLText, 4417, "Subdirectories", 70, 20, 70, 8},
      {kLText, 4418, "subdirectory files", 150, 30, 79, 8},
      {kRText, 4401, " ", 2, 80, 65, 8},
      {kRText, 4402, " ", 2, 70, 65, 8},
      {kRText, 4403, " ", 2, 40, 65, 8},
      {kRText, 4407, " ", 2, 30, 65, 8},
      {kRText, 4404, " ", 107, 40, 40, 8},
      {kRText, 4406, " ", 2, 20, 65, 8},
      {kRText, 4408, " ", 107, 30, 40, 8},
  }},
  {4500, "File Attribute Utility", 10, 7, 262, 144, {
      {kRText, 0xFFFF, "File Specification:", 5, 131, 98, 8},
      {kRText, 0xFFFF, "Current Drive and Path:", 2, 117, 101, 8},
      {kRText, 0xFFFF, "Found:", 175, 90, 30, 8},
      {kRText, 0xFFFF, "Searching:", 5, 103, 46, 8},
      {kLText, 0xFFFF, "Files to Change", 9, 90, 92, 8},
      {kEntry, 2005, " ", 109, 131, 142, 8},
      {kEntry, 2006, " ", 109, 117, 142, 8},
      {kDefPush, 1003, "Ok", 141, 1, 38, 13},
      {kPush, 1006, "Exit", 181, 1, 38, 13},
      {kHelpPush, 1010, "Help", 220, 1, 38, 13},
      {kPush, 1002, "Cancel", 181, 15, 38, 13},
      {kPush, 1012, "Change", 220, 15, 38, 13},
      {kPush, 1007, "Options...", 3, 1, 52, 13},
      {kPush, 1009, "Exclude", 3, 15, 52, 13},
      {kMultiList, 2004, "", 7, 31, 250, 58},
      {kLText, 2003, " ", 55, 103, 201, 8},
      {kLText, 2002, " ", 208, 90, 44, 8},
  }},
};

// Many kinds share one class, which is why KindStyle is needed as well to tell a group box from a
// text or a radio button from a push button. The result is a std::string, so comparing it with a
// template's class name compares the characters and not two pointers.
std::string ClassOf(Kind kind) {
  // Every kind has a case and there is no default, so a compiler that warns about unhandled
  // enumerators points here when Kind grows. The return below the switch is for values outside the
  // enum.
  switch (kind) {
    case kLText: case kRText: case kCText: case kGroupBox: case kIcon: return WC_STATIC;
    case kPush: case kDefPush: case kHelpPush: case kRadio: case kCheck: return WC_BUTTON;
    case kEntry: return WC_ENTRYFIELD;
    case kList: case kMultiList: return WC_LISTBOX;
  }
  return "";
}

// The class style bits that tell the kinds apart.
ULONG KindStyle(Kind kind) {
  // Each result is the whole lower half of the style, not a minimum: kDefPush is kPush plus
  // BS_DEFAULT, so a default button in a kPush row fails, and so does a list with LS_MULTIPLESEL
  // in a kList row.
  switch (kind) {
    case kLText: return SS_TEXT | DT_LEFT;
    case kRText: return SS_TEXT | DT_RIGHT;
    case kCText: return SS_TEXT | DT_CENTER;
    case kGroupBox: return SS_GROUPBOX;
    case kIcon: return SS_ICON;
    case kPush: return BS_PUSHBUTTON;
    case kDefPush: return BS_PUSHBUTTON | BS_DEFAULT;
    case kHelpPush: return BS_PUSHBUTTON | BS_HELP;
    case kRadio: return BS_AUTORADIOBUTTON;
    case kCheck: return BS_AUTOCHECKBOX;
    case kEntry: return ES_MARGIN | ES_AUTOSCROLL;
    case kList: return LS_HORZSCROLL;
    case kMultiList: return LS_HORZSCROLL | LS_MULTIPLESEL;
  }
  return 0;
}

// The upper 16 bits of a style belong to every window (WS_), the lower 16 to the control's class.
// Masking with the complement keeps the class part: 0x80030400 becomes 0x0400.
constexpr ULONG kWindowBits = 0xFFFF0000u;

// The lookup gives an untyped pointer, so the cast is right only together with RT_DIALOG. Callers
// assert that the result is not null before they read from it.
const DLGTEMPLATE* Dialog(USHORT id) {
  return static_cast<const DLGTEMPLATE*>(FindResource(RT_DIALOG, id));
}

// Has no state of its own; it ties the parameter type to the suite, and each test gets one table
// entry through GetParam.
class DialogTemplate : public ::testing::TestWithParam<ExpectedDialog> {};

TEST_P(DialogTemplate, MatchesItsTable) {
  const ExpectedDialog& want = GetParam();
  const DLGTEMPLATE* dlg = Dialog(want.id);
  // Fatal, because the lines below read through the pointer. The comparisons of single fields are
  // not fatal, so one run shows all the differences of a dialog.
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->id, want.id);
  EXPECT_STREQ(dlg->pszTitle, want.title);
  // Compared for equality, so a dialog with one style bit more fails just as one with a bit less.
  // All dialogs share this frame style and the create flags below.
  EXPECT_EQ(dlg->flStyle, WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN);
  EXPECT_EQ(dlg->flCreateFlags, ULONG{FCF_TITLEBAR});
  // Compared as one vector, so a failure prints the four numbers of the rectangle together.
  EXPECT_EQ((std::vector<SHORT>{dlg->x, dlg->y, dlg->cx, dlg->cy}),
            (std::vector<SHORT>{want.x, want.y, want.cx, want.cy}));
  // The About box carries its notice lines after the table's controls.
  ASSERT_GE(dlg->cControls, want.controls.size());
  // Runs over the table's rows and not the template's controls; the assertion above keeps the
  // index inside pControls.
  for (size_t i = 0; i < want.controls.size(); ++i) {
    const ExpectedControl& w = want.controls[i];
    const DLGCONTROL& c = dlg->pControls[i];
    // The checks below do not say which control they look at, so the trace adds it to each failure
    // of this round. The number counts from 1, and the text must not be null because it is
    // appended to a string.
    SCOPED_TRACE("control #" + std::to_string(i + 1) + " " + w.text);
    EXPECT_EQ(c.pszClass, ClassOf(w.kind));
    // Only the class bits are compared here; WS_VISIBLE, WS_TABSTOP and WS_GROUP are left to
    // TabStopsAndGroups, since the table has no column for them.
    EXPECT_EQ(c.flStyle & ~kWindowBits, KindStyle(w.kind));
    EXPECT_EQ(c.id, w.id);
    EXPECT_STREQ(c.pszText, w.text);
    EXPECT_EQ((std::vector<SHORT>{c.x, c.y, c.cx, c.cy}),
              (std::vector<SHORT>{w.x, w.y, w.cx, w.cy}));
  }
  // The loop would not notice controls after the last row, so the counts must be equal too. For
  // dialog 100 the NoticeLines test checks the exact count instead.
  if (want.id != 100) {
    EXPECT_EQ(dlg->cControls, want.controls.size());
  }
}

// The ids become test names such as Dialog200. GoogleTest requires the names within a suite to be
// unique, so an id may stand in the table only once.
INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogTemplate, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return "Dialog" + std::to_string(info.param.id); });

// Also true for group boxes and the icon, which share the class of the texts.
bool IsStatic(const DLGCONTROL& c) { return std::strcmp(c.pszClass, WC_STATIC) == 0; }

// What decides whether two neighbours are in one group: the class, and for buttons the kind.
ULONG RunKind(const DLGCONTROL& c) {
  // The low four bits hold the button's kind. BS_DEFAULT and BS_HELP lie above them, so plain,
  // default and help push buttons count as one kind and stay in one run. Other classes start from
  // 0x100, which no button kind can reach: an entry field gives 0x300, a list 0x500 and a static
  // 0x100.
  ULONG kind = std::strcmp(c.pszClass, WC_BUTTON) == 0 ? (c.flStyle & 0xF) : 0x100;
  return kind | (std::strcmp(c.pszClass, WC_ENTRYFIELD) == 0 ? 0x200 : 0) |
         (std::strcmp(c.pszClass, WC_LISTBOX) == 0 ? 0x400 : 0);
}

// Every control is visible; everything but the statics is a tab stop; statics start a group,
// and so does each run of buttons of one kind, of entry fields or a list, so that a radio group
// is exactly its radio buttons and arrows never leave a run.
TEST(DialogStyles, TabStopsAndGroups) {
  for (const ExpectedDialog& want : kDialogs) {
    const DLGTEMPLATE* dlg = Dialog(want.id);
    ASSERT_NE(dlg, nullptr);
    // Goes by the template's own count, so the notice lines of the About box are checked here
    // although the table does not list them.
    for (USHORT i = 0; i < dlg->cControls; ++i) {
      const DLGCONTROL& c = dlg->pControls[i];
      SCOPED_TRACE("dialog " + std::to_string(want.id) + " control #" + std::to_string(i + 1));
      EXPECT_TRUE(c.flStyle & WS_VISIBLE);
      // The conversion to bool matters: the masked value is the bit itself, not 1, and would not
      // compare equal to true.
      EXPECT_EQ(bool(c.flStyle & WS_TABSTOP), !IsStatic(c));
      // The test for i == 0 comes first, so the control before the first is never read. In dialog
      // 200 Ok starts a run and Cancel continues it; the group box starts one as a static, radio
      // button 210 starts one because a static precedes it, and 211 to 215 continue that run.
      bool startsRun = i == 0 || IsStatic(c) || IsStatic(dlg->pControls[i - 1]) ||
                       RunKind(c) != RunKind(dlg->pControls[i - 1]);
      // Checked both ways: a missing group bit would join two runs, and an extra one would split a
      // radio group in two.
      EXPECT_EQ(bool(c.flStyle & WS_GROUP), startsRun);
    }
  }
}

// Seven left-aligned notice lines stand between the version line and the OK button, inside the
// box, and they do not overlap one another.
TEST(AboutDialog, NoticeLines) {
  const DLGTEMPLATE* dlg = Dialog(100);
  ASSERT_NE(dlg, nullptr);
  // The four controls of the table entry and the seven notice lines. A different count ends the
  // test here, since the loop takes everything from index 4 on for a notice line.
  ASSERT_EQ(dlg->cControls, 4 + 7);
  // The lower edge of whatever stands directly above the line being checked; it begins with the y
  // of the version line in the table.
  SHORT above = 106;
  for (USHORT i = 4; i < dlg->cControls; ++i) {
    const DLGCONTROL& c = dlg->pControls[i];
    EXPECT_EQ(c.flStyle & ~kWindowBits, ULONG{SS_TEXT | DT_LEFT});
    EXPECT_EQ(c.id, 0xFFFF);
    EXPECT_GT(std::strlen(c.pszText), 0u);
    // y is the lower edge, so y + cy is the upper one, and it may touch the line above but not
    // pass it. This also requires the lines to be stored from top to bottom.
    EXPECT_LE(c.y + c.cy, above);
    // The OK button begins at 4 and is 13 high, so 17 is the lowest y a line may have. That leaves
    // 89 units, from 17 to 106, for all seven lines.
    EXPECT_GE(c.y, 4 + 13);
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x + c.cx, dlg->cx);
    // One column is four units: the text fits its rectangle.
    EXPECT_LE(4 * SHORT(std::strlen(c.pszText)), c.cx) << c.pszText;
    // The next line must end at or below the lower edge of this one.
    above = c.y;
  }
}

}  // namespace
