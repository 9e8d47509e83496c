// Templates of the About box and the preferences dialogs.
#include "resources/controls.h"
#include "resources/kestodlg.h"
#include "resources/templates.h"

using namespace resources;

namespace {

// Lays out the About box and five preference dialogs as constant tables, then wraps each table in
// a template with external linkage. Dialog() keeps a pointer to the table and takes the row count
// from its type, so a new row needs no count changed, but the table must live as long as the
// template, hence namespace scope. Positions follow Presentation Manager: y grows upwards from the
// lower left corner, so a button at y 4 is at the bottom and a text at y 114 near the top.
// Controls for the same setting keep one id across the dialogs.
const DLGCONTROL aboutControls[] = {
    LText(kNoId, "Kesto", 83, 114, 92, 8),
    LText(kNoId, "Version 1.3", 101, 106, 64, 8),
    PushButton(IDC_OK, "OK", 92, 4, 38, 13, kGroup | kDefault),
    Icon("#1", 55, 106, 20, 16),
    LText(kNoId, "Kesto finds files and text in files, deletes", 10, 96, 200, 8),
    LText(kNoId, "files and directory trees, changes attributes", 10, 88, 200, 8),
    LText(kNoId, "and counts the space that files take on disk.", 10, 80, 200, 8),
    LText(kNoId, "Free software, for Linux terminals and desktops.", 10, 64, 200, 8),
    LText(kNoId, "For help press F1 in any window or use the", 10, 48, 200, 8),
    LText(kNoId, "Help menu; the help library kesto.hlp lies", 10, 40, 200, 8),
    LText(kNoId, "beside the program file.", 10, 32, 200, 8),
};

// kGroup on the first radio button starts a group that runs to the next entry with WS_GROUP, here
// the "Search Options" box. The six scopes must stay together inside it: choosing one automatic
// radio button clears the others of its group. The check boxes are independent, and their kGroup
// only bounds movement by the arrow keys. Rows are 12 units apart, from y 85 down to 25, inside a
// box reaching from 21 to 107.
const DLGCONTROL fileSearchPrefsControls[] = {
    PushButton(IDC_OK, "Ok", 135, 4, 38, 13, kGroup | kDefault),
    PushButton(IDC_CANCEL, "Cancel", 175, 4, 38, 13),
    GroupBox("Search Scope", 5, 21, 99, 86),
    AutoRadio(IDC_SCOPE_CURDIR, "Current Directory", 10, 85, 90, 10, kGroup),
    AutoRadio(IDC_SCOPE_CHILDREN, "Current + Children", 10, 73, 90, 10),
    AutoRadio(IDC_SCOPE_DRIVE, "Current Drive", 10, 61, 90, 10),
    AutoRadio(IDC_SCOPE_ALLDISKS, "All Disks", 10, 49, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYA, "Floppy A:", 10, 37, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYB, "Floppy B:", 10, 25, 90, 10),
    GroupBox("Search Options", 114, 21, 99, 86),
    AutoCheck(IDC_HIDDENFILES, "Hidden Files", 118, 85, 93, 10, kGroup),
    AutoCheck(IDC_READONLYFILES, "Read Only Files", 118, 73, 91, 10),
    AutoCheck(IDC_SYSTEMFILES, "System Files", 118, 61, 91, 10),
};

// The file search layout with Confirm Delete in the fourth check box row, 12 units under System
// Files (61 - 12 = 49). The positions are written out again here, so moving a control in one table
// leaves the others as they are.
const DLGCONTROL fileDeletePrefsControls[] = {
    PushButton(IDC_OK, "Ok", 135, 4, 38, 13, kGroup | kDefault),
    PushButton(IDC_CANCEL, "Cancel", 175, 4, 38, 13),
    GroupBox("Search Scope", 5, 21, 99, 86),
    AutoRadio(IDC_SCOPE_CURDIR, "Current Directory", 10, 85, 90, 10, kGroup),
    AutoRadio(IDC_SCOPE_CHILDREN, "Current + Children", 10, 73, 90, 10),
    AutoRadio(IDC_SCOPE_DRIVE, "Current Drive", 10, 61, 90, 10),
    AutoRadio(IDC_SCOPE_ALLDISKS, "All Disks", 10, 49, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYA, "Floppy A:", 10, 37, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYB, "Floppy B:", 10, 25, 90, 10),
    GroupBox("Search Options", 114, 21, 99, 86),
    AutoCheck(IDC_HIDDENFILES, "Hidden Files", 118, 85, 93, 10, kGroup),
    AutoCheck(IDC_READONLYFILES, "Read Only Files", 118, 73, 91, 10),
    AutoCheck(IDC_SYSTEMFILES, "System Files", 118, 61, 91, 10),
    AutoCheck(IDC_CONFIRMDELETE, "Confirm Delete", 118, 49, 91, 10),
};

// Case Sensitive takes the row that Confirm Delete has in the file delete preferences. The other
// ids are the same in both tables, so an id alone does not tell which dialog it came from.
const DLGCONTROL textSearchPrefsControls[] = {
    PushButton(IDC_OK, "Ok", 135, 4, 38, 13, kGroup | kDefault),
    PushButton(IDC_CANCEL, "Cancel", 175, 4, 38, 13),
    GroupBox("Search Scope", 5, 21, 99, 86),
    AutoRadio(IDC_SCOPE_CURDIR, "Current Directory", 10, 85, 90, 10, kGroup),
    AutoRadio(IDC_SCOPE_CHILDREN, "Current + Children", 10, 73, 90, 10),
    AutoRadio(IDC_SCOPE_DRIVE, "Current Drive", 10, 61, 90, 10),
    AutoRadio(IDC_SCOPE_ALLDISKS, "All Disks", 10, 49, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYA, "Floppy A:", 10, 37, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYB, "Floppy B:", 10, 25, 90, 10),
    GroupBox("Search Options", 114, 21, 99, 86),
    AutoCheck(IDC_HIDDENFILES, "Hidden Files", 118, 85, 93, 10, kGroup),
    AutoCheck(IDC_READONLYFILES, "Read Only Files", 118, 73, 91, 10),
    AutoCheck(IDC_SYSTEMFILES, "System Files", 118, 61, 91, 10),
    AutoCheck(IDC_CASESENSITIVE, "Case Sensitive", 118, 49, 89, 10),
};

// No scope or file kinds are offered here. The check box has the id used in the file delete
// preferences, and its kGroup ends the group of the two push buttons.
const DLGCONTROL treeDeletePrefsControls[] = {
    PushButton(IDC_OK, "Ok", 31, 3, 38, 13, kGroup | kDefault),
    PushButton(IDC_CANCEL, "Cancel", 73, 3, 38, 13),
    AutoCheck(IDC_CONFIRMDELETE, "Confirm Delete", 33, 25, 77, 10, kGroup),
};

// Five radio groups, each opened by kGroup on its first button; without it, a choice for one
// attribute would clear the choice for another. In the attribute ids the last digit is the
// attribute and the tens digit the action: 313 is system (3) and Clear (1), 323 is system and
// Ignore (2). The boxes are 30 units apart and listed from the bottom up, so Tab meets Archive
// before Hidden.
const DLGCONTROL fileAttrPrefsControls[] = {
    PushButton(IDC_OK, "Ok", 164, 6, 38, 13, kGroup | kDefault),
    PushButton(IDC_CANCEL, "Cancel", 207, 6, 38, 13),
    GroupBox("Search Scope", 155, 27, 98, 86),
    AutoRadio(IDC_SCOPE_CURDIR, "Current Directory", 159, 92, 90, 10, kGroup),
    AutoRadio(IDC_SCOPE_CHILDREN, "Current + Children", 159, 80, 90, 10),
    AutoRadio(IDC_SCOPE_DRIVE, "Current Drive", 159, 68, 90, 10),
    AutoRadio(IDC_SCOPE_ALLDISKS, "All Disks", 159, 56, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYA, "Floppy A:", 159, 44, 90, 10),
    AutoRadio(IDC_SCOPE_FLOPPYB, "Floppy B:", 159, 32, 90, 10),
    GroupBox("Archive Attribute", 3, 3, 144, 22),
    AutoRadio(IDC_ARCHIVE_SET, "Set", 10, 6, 42, 10, kGroup),
    AutoRadio(IDC_ARCHIVE_CLEAR, "Clear", 55, 6, 42, 10),
    AutoRadio(IDC_ARCHIVE_IGNORE, "Ignore", 100, 6, 42, 10),
    GroupBox("Read Only Attribute", 3, 33, 143, 22),
    AutoRadio(IDC_READONLY_SET, "Set", 9, 36, 42, 10, kGroup),
    AutoRadio(IDC_READONLY_CLEAR, "Clear", 55, 36, 42, 10),
    AutoRadio(IDC_READONLY_IGNORE, "Ignore", 100, 36, 43, 10),
    GroupBox("System Attribute", 3, 63, 144, 22),
    AutoRadio(IDC_SYSTEM_SET, "Set", 10, 66, 42, 10, kGroup),
    AutoRadio(IDC_SYSTEM_CLEAR, "Clear", 55, 66, 42, 10),
    AutoRadio(IDC_SYSTEM_IGNORE, "Ignore", 100, 66, 43, 10),
    GroupBox("Hidden Attribute", 3, 93, 144, 22),
    AutoRadio(IDC_HIDDEN_SET, "Set", 10, 96, 41, 10, kGroup),
    AutoRadio(IDC_HIDDEN_CLEAR, "Clear", 55, 96, 42, 10),
    AutoRadio(IDC_HIDDEN_IGNORE, "Ignore", 100, 96, 42, 10),
};

}  // namespace

// The icon and the title line both end at y 122 (106 + 16 and 114 + 8), which leaves 7 of the 129
// units above them.
extern const DLGTEMPLATE aboutDialog =
    Dialog(IDD_ABOUT, "About KESTO", 8, 7, 220, 129, aboutControls);
// The group boxes end at x 213 and y 107, just inside 218 by 111; a further row needs a taller box
// and dialog.
extern const DLGTEMPLATE fileSearchPrefsDialog = Dialog(
    IDD_FILESEARCHPREFS, "File Search Preferences", 8, 6, 218, 111, fileSearchPrefsControls);
// helpTable gives this dialog the help subtable of the attribute preferences, and panel 200.
extern const DLGTEMPLATE fileDeletePrefsDialog = Dialog(
    IDD_FILEDELETEPREFS, "File Delete Preferences", 8, 6, 218, 111, fileDeletePrefsControls);
// The check box ends at y 35 (25 + 10), so 43 units of height are enough.
extern const DLGTEMPLATE treeDeletePrefsDialog = Dialog(
    IDD_TREEDELETEPREFS, "Tree Delete Preferences", 9, 8, 138, 43, treeDeletePrefsControls);
// Same size as the two file dialogs, since the fourth check box fits beside the scope list.
extern const DLGTEMPLATE textSearchPrefsDialog = Dialog(
    IDD_TEXTSEARCHPREFS, "Text Search Preferences", 8, 6, 218, 111, textSearchPrefsControls);
// The widest of the preference dialogs: the scope box stands right of the attribute boxes and ends
// at x 253 (155 + 98).
extern const DLGTEMPLATE fileAttrPrefsDialog = Dialog(
    IDD_FILEATTRPREFS, "File Attribute Preferences", 13, 8, 260, 122, fileAttrPrefsControls);
