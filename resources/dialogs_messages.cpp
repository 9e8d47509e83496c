// Templates of the two deletion confirmations and the two warnings.
#include "resources/controls.h"
#include "resources/kestodlg.h"
#include "resources/templates.h"

using namespace resources;

namespace {

// Cancel is the default: Enter alone must never confirm a deletion.
const DLGCONTROL fileDeleteConfirmControls[] = {
    PushButton(IDC_OK, "Ok", 51, 3, 38, 13, kGroup),
    PushButton(IDC_CANCEL, "Cancel", 94, 3, 38, 13, kDefault),
    CText(kNoId, "Files in List Box are to be Deleted!", 5, 36, 173, 8),
    CText(kNoId, "Confirm?", 5, 26, 175, 8),
};

// Default and ids are as in the file confirmation, so Ok and Cancel mean the same to the caller of
// either dialog.
const DLGCONTROL dirDeleteConfirmControls[] = {
    PushButton(IDC_OK, "Ok", 63, 3, 38, 13, kGroup),
    PushButton(IDC_CANCEL, "Cancel", 105, 3, 38, 13, kDefault),
    CText(kNoId, "Directories in List Box are to be Deleted!", 3, 36, 192, 8),
    CText(kNoId, "Confirm?", 4, 26, 193, 8),
};

// The name is an entry field, not a static text, because ES_AUTOSCROLL lets a path longer than the
// 175 units be scrolled. The blank is a placeholder for the name.
const DLGCONTROL deleteFailedControls[] = {
    PushButton(IDC_OK, "Ok", 73, 3, 38, 13, kGroup),
    CText(kNoId, "Unable to delete file", 6, 36, 173, 8),
    EntryField(IDC_FAILEDNAME, " ", 5, 25, 175, 8, kGroup),
};

// Shares IDC_FAILEDNAME with the deletion warning, so the name goes into the same field id in
// both.
const DLGCONTROL attrFailedControls[] = {
    PushButton(IDC_OK, "Ok", 73, 3, 38, 13, kGroup),
    CText(kNoId, "Unable to change file attributes", 6, 36, 173, 8),
    EntryField(IDC_FAILEDNAME, " ", 5, 25, 175, 8, kGroup),
};

}  // namespace

// The upper text ends at y 44 (36 + 8), 5 units below the top.
extern const DLGTEMPLATE fileDeleteConfirmDialog = Dialog(
    IDD_FILEDELETECONFIRM, "File Delete Confirmation", 9, 7, 184, 49, fileDeleteConfirmControls);
// Wider than the file confirmation because its sentence takes 192 units from x 3.
extern const DLGTEMPLATE dirDeleteConfirmDialog = Dialog(
    IDD_DIRDELETECONFIRM, "Directory Delete Confirmation", 9, 7, 200, 49, dirDeleteConfirmControls);
// Both warnings have the same title; the id and the text tell them apart.
extern const DLGTEMPLATE deleteFailedDialog =
    Dialog(IDD_DELETEFAILED, "KESTO Warning Message", 9, 7, 185, 49, deleteFailedControls);
// helpTable lists this id with panel 1001, the deletion warning with 1000.
extern const DLGTEMPLATE attrFailedDialog =
    Dialog(IDD_ATTRFAILED, "KESTO Warning Message", 9, 7, 185, 49, attrFailedControls);
