// Templates of the six tool dialogs.
#include "resources/controls.h"
#include "resources/kestodlg.h"
#include "resources/templates.h"

using namespace resources;

namespace {

// Lays out the six tool dialogs as tables of controls and turns each into a template that carries
// its id, title and size. The dialogs share ids for the file specification, path, progress text
// and buttons, so common code can address them alike. Captions have kNoId because nothing needs to
// reach them, while texts with an id are there to be filled in and mostly start as a blank. Entry
// order, not position, sets the Tab order: the entry fields at the top come first, then the
// buttons at the bottom, then the list if there is one.
const DLGCONTROL fileSearchControls[] = {
    RText(kNoId, "File Specification:", 5, 129, 98, 8),
    RText(kNoId, "Current Drive and Path:", 2, 115, 101, 8),
    RText(kNoId, "Found:", 175, 90, 30, 8),
    RText(kNoId, "Searching:", 5, 101, 46, 8),
    LText(kNoId, "Matching Files Found", 9, 90, 93, 8),
    EntryField(IDC_FILESPEC, " ", 109, 130, 143, 8, kGroup),
    EntryField(IDC_DRIVEPATH, " ", 109, 116, 143, 8),
    PushButton(IDC_OK, "Ok", 139, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 180, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 221, 1, 38, 13, kHelp),
    PushButton(IDC_CANCEL, "Cancel", 139, 15, 38, 13),
    PushButton(IDC_PRINT, "Print", 180, 15, 38, 13),
    PushButton(IDC_VIEW, "View", 221, 15, 38, 13),
    PushButton(IDC_OPTIONS, "Options...", 5, 1, 52, 13),
    ListBox(IDC_LIST, 5, 31, 250, 57),
    LText(IDC_SEARCHING, " ", 55, 101, 199, 8),
    LText(IDC_FOUNDCOUNT, " ", 209, 90, 44, 8),
};

// The extra IDC_PATTERN row costs the list height: 42 units against 57 in the file search, so that
// it ends at y 75 (33 + 42), under its caption at 77. kGroup on the first entry field ends the run
// of captions, and the two fields after it belong to the same group. Help has kHelp, with which a
// button sends WM_HELP instead of WM_COMMAND.
const DLGCONTROL textSearchControls[] = {
    RText(kNoId, "File Specification:", 5, 131, 98, 8),
    RText(kNoId, "Search Pattern:", 9, 117, 94, 8),
    RText(kNoId, "Current Drive and Path:", 2, 104, 101, 8),
    RText(kNoId, "Found:", 175, 77, 30, 8),
    RText(kNoId, "Searching:", 7, 91, 46, 8),
    LText(kNoId, "Files With Search Pattern", 11, 77, 115, 8),
    EntryField(IDC_FILESPEC, " ", 109, 132, 143, 8, kGroup),
    EntryField(IDC_PATTERN, " ", 109, 118, 143, 8),
    EntryField(IDC_DRIVEPATH, " ", 109, 104, 143, 8),
    PushButton(IDC_OK, "Ok", 139, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 180, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 221, 1, 38, 13, kHelp),
    PushButton(IDC_CANCEL, "Cancel", 139, 15, 38, 13),
    PushButton(IDC_PRINT, "Print", 180, 15, 38, 13),
    PushButton(IDC_VIEW, "View", 221, 15, 38, 13),
    PushButton(IDC_OPTIONS, "Options...", 5, 1, 52, 13),
    ListBox(IDC_LIST, 6, 33, 250, 42),
    LText(IDC_SEARCHING, " ", 55, 91, 198, 8),
    LText(IDC_FOUNDCOUNT, " ", 209, 77, 44, 8),
};

// Ok and Delete are separate commands, and kDefault is on Ok: Enter in an entry field gives
// IDC_OK, not IDC_DELETE. kMultipleSel lets several entries be marked at once, where the two
// search dialogs allow one. The list ends at y 89 (31 + 58), right under its caption at 90.
const DLGCONTROL fileDeleteControls[] = {
    RText(kNoId, "File Specification:", 5, 131, 98, 8),
    RText(kNoId, "Current Drive and Path:", 2, 117, 101, 8),
    RText(kNoId, "Found:", 175, 90, 30, 8),
    RText(kNoId, "Searching:", 5, 103, 46, 8),
    LText(kNoId, "Files to Delete", 9, 90, 92, 8),
    EntryField(IDC_FILESPEC, " ", 109, 131, 142, 8, kGroup),
    EntryField(IDC_DRIVEPATH, " ", 109, 117, 142, 8),
    PushButton(IDC_OK, "Ok", 141, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 181, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 220, 1, 38, 13, kHelp),
    PushButton(IDC_CANCEL, "Cancel", 181, 15, 38, 13),
    PushButton(IDC_DELETE, "Delete", 220, 15, 38, 13),
    PushButton(IDC_OPTIONS, "Options...", 3, 1, 52, 13),
    PushButton(IDC_EXCLUDE, "Exclude", 3, 15, 52, 13),
    ListBox(IDC_LIST, 7, 31, 250, 58, kMultipleSel),
    LText(IDC_SEARCHING, " ", 55, 103, 201, 8),
    LText(IDC_FOUNDCOUNT, " ", 208, 90, 44, 8),
};

// There is no file specification and no Exclude button here, so code shared with the file delete
// dialog must not count on IDC_FILESPEC or IDC_EXCLUDE. IDC_SEARCHING stands beside the caption
// "Deleting:", which is listed last but placed by its coordinates at x 9, left of the field at 53.
const DLGCONTROL treeDeleteControls[] = {
    RText(kNoId, "Current Drive and Path:", 2, 131, 101, 8),
    RText(kNoId, "Found:", 175, 105, 30, 8),
    LText(kNoId, "Directories to Delete", 9, 105, 93, 8),
    EntryField(IDC_DRIVEPATH, " ", 109, 131, 142, 8, kGroup),
    PushButton(IDC_OK, "Ok", 141, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 181, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 220, 1, 38, 13, kHelp),
    PushButton(IDC_CANCEL, "Cancel", 181, 15, 38, 13),
    PushButton(IDC_DELETE, "Delete", 220, 15, 38, 13),
    PushButton(IDC_OPTIONS, "Options...", 3, 1, 52, 13),
    ListBox(IDC_LIST, 5, 31, 250, 74, kMultipleSel),
    LText(IDC_FOUNDCOUNT, " ", 209, 105, 44, 8),
    LText(IDC_SEARCHING, " ", 53, 117, 204, 8),
    RText(kNoId, "Deleting:", 9, 117, 40, 8),
};

// No list here, but pairs of a figure and its unit. The figures are right-aligned, ending at x 67
// (2 + 65) or 147 (107 + 40), and the units start 3 units further on, so numbers of different
// length line up. The unit texts have ids of their own and can be changed too, but space is tight:
// "bytes in" ends at 104, and the file count starts at 107. Cancel needs its own kGroup because
// the progress text before it has closed the group of the other buttons; Tab reaches it after
// Help, though it stands left of it.
const DLGCONTROL diskStatsControls[] = {
    RText(kNoId, "File Specification:", 6, 131, 98, 8),
    RText(kNoId, "Current Drive and Path:", 2, 117, 101, 8),
    RText(kNoId, "Searching:", 5, 103, 46, 8),
    EntryField(IDC_FILESPEC, "*.*", 109, 131, 142, 8, kGroup),
    EntryField(IDC_DRIVEPATH, " ", 109, 117, 142, 8),
    PushButton(IDC_OK, "Ok", 100, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 141, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 220, 1, 38, 13, kHelp),
    LText(IDC_SEARCHING, " ", 55, 103, 201, 8),
    PushButton(IDC_CANCEL, "Cancel", 180, 1, 38, 13, kGroup),
    LText(IDC_DISKTOTAL_TEXT, "bytes Total Disk Capacity", 70, 80, 111, 8),
    LText(IDC_DISKAVAIL_TEXT, "bytes Available on Disk", 70, 70, 105, 8),
    LText(IDC_DIRBYTES_TEXT, "bytes in", 70, 40, 34, 8),
    LText(IDC_SUBDIRBYTES_TEXT, "bytes in", 70, 30, 33, 8),
    LText(IDC_DISKINFO, "Disk Information", 70, 92, 72, 8),
    LText(kNoId, "Directory Information", 70, 55, 90, 8),
    LText(IDC_DIRFILES_TEXT, "files", 150, 40, 25, 8),
    LText(IDC_SUBDIRS_TEXT, "Subdirectories", 70, 20, 70, 8),
    LText(IDC_SUBDIRFILES_TEXT, "subdirectory files", 150, 30, 79, 8),
    RText(IDC_DISKTOTAL, " ", 2, 80, 65, 8),
    RText(IDC_DISKAVAIL, " ", 2, 70, 65, 8),
    RText(IDC_DIRBYTES, " ", 2, 40, 65, 8),
    RText(IDC_SUBDIRBYTES, " ", 2, 30, 65, 8),
    RText(IDC_DIRFILES, " ", 107, 40, 40, 8),
    RText(IDC_SUBDIRS, " ", 2, 20, 65, 8),
    RText(IDC_SUBDIRFILES, " ", 107, 30, 40, 8),
};

// The same positions as in the file delete table, with Change in the place of Delete. The numbers
// are written twice, so a change of layout has to be made in both tables to keep the dialogs
// alike.
const DLGCONTROL fileAttrControls[] = {
    RText(kNoId, "File Specification:", 5, 131, 98, 8),
    RText(kNoId, "Current Drive and Path:", 2, 117, 101, 8),
    RText(kNoId, "Found:", 175, 90, 30, 8),
    RText(kNoId, "Searching:", 5, 103, 46, 8),
    LText(kNoId, "Files to Change", 9, 90, 92, 8),
    EntryField(IDC_FILESPEC, " ", 109, 131, 142, 8, kGroup),
    EntryField(IDC_DRIVEPATH, " ", 109, 117, 142, 8),
    PushButton(IDC_OK, "Ok", 141, 1, 38, 13, kGroup | kDefault),
    PushButton(IDC_EXIT, "Exit", 181, 1, 38, 13),
    PushButton(IDC_HELP, "Help", 220, 1, 38, 13, kHelp),
    PushButton(IDC_CANCEL, "Cancel", 181, 15, 38, 13),
    PushButton(IDC_CHANGE, "Change", 220, 15, 38, 13),
    PushButton(IDC_OPTIONS, "Options...", 3, 1, 52, 13),
    PushButton(IDC_EXCLUDE, "Exclude", 3, 15, 52, 13),
    ListBox(IDC_LIST, 7, 31, 250, 58, kMultipleSel),
    LText(IDC_SEARCHING, " ", 55, 103, 201, 8),
    LText(IDC_FOUNDCOUNT, " ", 208, 90, 44, 8),
};

}  // namespace

// The id is also the key of the row in helpTable that leads to panel 112, the value of
// IDM_FILESEARCH.
extern const DLGTEMPLATE fileSearchDialog =
    Dialog(IDD_FILESEARCH, "File Search Utility", 8, 7, 261, 143, fileSearchControls);
// The topmost field ends at y 140 (132 + 8), leaving 3 units, so another row means a taller
// dialog.
extern const DLGTEMPLATE textSearchDialog =
    Dialog(IDD_TEXTSEARCH, "Text Search Utility", 9, 7, 262, 143, textSearchControls);
// The progress text reaches x 256 (55 + 201) of 262 units.
extern const DLGTEMPLATE fileDeleteDialog =
    Dialog(IDD_FILEDELETE, "File Delete Utility", 10, 7, 262, 144, fileDeleteControls);
// Keeps the size of the file delete dialog; the row without a file specification goes to the
// taller list.
extern const DLGTEMPLATE treeDeleteDialog =
    Dialog(IDD_TREEDELETE, "Tree Delete Utility", 10, 7, 262, 144, treeDeleteControls);
// helpTable pairs this id with panel 121, the value of IDM_STATISTICS.
extern const DLGTEMPLATE diskStatsDialog =
    Dialog(IDD_DISKSTATS, "Disk Statistics", 10, 7, 262, 144, diskStatsControls);
// Same frame as the file delete dialog, as the two tables match in position.
extern const DLGTEMPLATE fileAttrDialog =
    Dialog(IDD_FILEATTR, "File Attribute Utility", 10, 7, 262, 144, fileAttrControls);
