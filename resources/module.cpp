// The resource table of the program's own module.
#include "resources/resources.h"

#include "resources/kestodlg.h"
#include "resources/templates.h"

namespace {

// The row keeps the template's address, not a copy, so dlg must be an object that lasts as long as
// the table.
constexpr RESOURCE Dlg(const DLGTEMPLATE& dlg, USHORT id) {
  return {RT_DIALOG, id, &dlg, sizeof(DLGTEMPLATE)};
}
// Every id given here gets the same two-word array, 4 bytes. The sizeof needs the bound that
// templates.h declares.
constexpr RESOURCE EmptySubtable(USHORT id) {
  return {RT_HELPSUBTABLE, id, emptyHelpSubtable, sizeof(emptyHelpSubtable)};
}

// An id is unique only within its type: 1 names the icon, the menu, the help table and a subtable,
// and IDD_ABOUT names both a subtable and a dialog. A lookup must match both fields.
const RESOURCE resources[] = {
    {RT_POINTER, 1, &programIcon, sizeof(ICONTEMPLATE)},
    {RT_MENU, 1, &mainMenu, sizeof(MENUTEMPLATE)},
    {RT_HELPTABLE, 1, helpTable, sizeof(helpTable)},
    {RT_HELPSUBTABLE, 1, mainMenuHelp, sizeof(mainMenuHelp)},
    EmptySubtable(IDD_ABOUT),
    EmptySubtable(IDD_FILESEARCH),
    EmptySubtable(IDD_TEXTSEARCH),
    EmptySubtable(IDD_FILEDELETE),
    EmptySubtable(IDD_FILEDELETECONFIRM),
    EmptySubtable(IDD_DELETEFAILED),
    EmptySubtable(IDD_ATTRFAILED),
    EmptySubtable(IDD_TREEDELETE),
    EmptySubtable(IDD_DISKSTATS),
    EmptySubtable(IDD_FILEATTR),
    EmptySubtable(IDD_FILEATTRPREFS),
    Dlg(aboutDialog, IDD_ABOUT),
    Dlg(fileSearchPrefsDialog, IDD_FILESEARCHPREFS),
    Dlg(fileDeletePrefsDialog, IDD_FILEDELETEPREFS),
    Dlg(treeDeletePrefsDialog, IDD_TREEDELETEPREFS),
    Dlg(textSearchPrefsDialog, IDD_TEXTSEARCHPREFS),
    Dlg(fileAttrPrefsDialog, IDD_FILEATTRPREFS),
    Dlg(fileSearchDialog, IDD_FILESEARCH),
    Dlg(textSearchDialog, IDD_TEXTSEARCH),
    Dlg(fileDeleteDialog, IDD_FILEDELETE),
    Dlg(fileDeleteConfirmDialog, IDD_FILEDELETECONFIRM),
    Dlg(dirDeleteConfirmDialog, IDD_DIRDELETECONFIRM),
    Dlg(deleteFailedDialog, IDD_DELETEFAILED),
    Dlg(attrFailedDialog, IDD_ATTRFAILED),
    Dlg(treeDeleteDialog, IDD_TREEDELETE),
    Dlg(diskStatsDialog, IDD_DISKSTATS),
    Dlg(fileAttrDialog, IDD_FILEATTR),
};

}  // namespace

// The count comes from the array, 31 rows as it stands (4 single, 11 empty subtables, 16 dialogs),
// so an added row needs no other change.
extern const RESOURCEMODULE kestoResources = {resources, sizeof(resources) / sizeof(resources[0])};
