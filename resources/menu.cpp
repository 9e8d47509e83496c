// The main window's menu bar: File and Disk hold the tools, Help stands at the right end.
#include "resources/kestodlg.h"
#include "resources/templates.h"

namespace {

// Builds the menu from nested constant tables: mainMenu points to the bar, and the bar to the item
// arrays. The counts beside the pointers are written by hand, so a new row needs its count raised
// as well. The letter after ~ is the mnemonic and should differ within one menu.
const MENUITEMTEMPLATE fileMenu[] = {
    {IDM_TEXTSEARCH, MIS_TEXT, 0, "~Text Search...", nullptr, 0},
    {IDM_FILESEARCH, MIS_TEXT, 0, "~File Search...", nullptr, 0},
    {IDM_DELETEFILES, MIS_TEXT, 0, "~Delete Files...", nullptr, 0},
    {IDM_ATTRIBUTES, MIS_TEXT, 0, "~Attributes...", nullptr, 0},
};

const MENUITEMTEMPLATE diskMenu[] = {
    {IDM_STATISTICS, MIS_TEXT, 0, "~Statistics...", nullptr, 0},
    {IDM_DELETETREE, MIS_TEXT, 0, "~Delete Tree...", nullptr, 0},
};

// The separator counts as one of the six rows; it has id -1 because it is no command.
const MENUITEMTEMPLATE helpMenu[] = {
    {IDM_HELPFORHELP, MIS_TEXT, 0, "~Help For Help...", nullptr, 0},
    {IDM_EXTENDEDHELP, MIS_TEXT, 0, "~Extended Help...", nullptr, 0},
    {IDM_KEYSHELP, MIS_TEXT, 0, "~Keys Help...", nullptr, 0},
    {IDM_HELPINDEX, MIS_TEXT, 0, "Help ~Index...", nullptr, 0},
    {-1, MIS_SEPARATOR, MIA_DISABLED, nullptr, nullptr, 0},
    {IDM_ABOUT, MIS_TEXT, 0, "~About...", nullptr, 0},
};

// Help has MIS_BUTTONSEPARATOR, which sets it apart from the others.
const MENUITEMTEMPLATE menuBar[] = {
    {IDM_FILE, MIS_TEXT | MIS_SUBMENU, 0, "~File", fileMenu, 4},
    {IDM_DISK, MIS_TEXT | MIS_SUBMENU, 0, "~Disk", diskMenu, 2},
    {IDM_HELP, MIS_TEXT | MIS_SUBMENU | MIS_BUTTONSEPARATOR, 0, "~Help", helpMenu, 6},
};

}  // namespace

extern const MENUTEMPLATE mainMenu = {menuBar, 3};
