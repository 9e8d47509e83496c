// Help table 1 and its subtables, as stored words. A table row is window id, subtable id, a
// reserved 0xFFFF and the window's extended-help panel; a subtable is the number of words per
// item (2) and then pairs of item id and help panel. A 0 word closes each.
#include "resources/kestodlg.h"
#include "resources/templates.h"

extern const USHORT helpTable[65] = {
    1, 1, 0xFFFF, 142,
    IDD_TEXTSEARCH, IDD_TEXTSEARCH, 0xFFFF, 111,
    IDD_FILESEARCH, IDD_FILESEARCH, 0xFFFF, 112,
    IDD_FILEATTR, IDD_FILEATTR, 0xFFFF, 114,
    IDD_FILEDELETE, IDD_FILEDELETE, 0xFFFF, 113,
    IDD_TREEDELETE, IDD_TREEDELETE, 0xFFFF, 122,
    IDD_DISKSTATS, IDD_DISKSTATS, 0xFFFF, 121,
    IDD_ABOUT, IDD_ABOUT, 0xFFFF, 145,
    IDD_DELETEFAILED, IDD_DELETEFAILED, 0xFFFF, 1000,
    IDD_ATTRFAILED, IDD_ATTRFAILED, 0xFFFF, 1001,
    IDD_FILEATTRPREFS, IDD_FILEATTRPREFS, 0xFFFF, 200,
    IDD_FILEDELETEPREFS, IDD_FILEATTRPREFS, 0xFFFF, 200,
    IDD_FILESEARCHPREFS, IDD_FILEATTRPREFS, 0xFFFF, 200,
    IDD_TREEDELETEPREFS, IDD_FILEATTRPREFS, 0xFFFF, 200,
    IDD_FILEDELETECONFIRM, IDD_FILEDELETECONFIRM, 0xFFFF, 4100,
    IDD_DIRDELETECONFIRM, IDD_FILEDELETECONFIRM, 0xFFFF, 4100,
    0,
};

// Help For Help, Keys Help and Help Index have no item help of their own (panel 0).
extern const USHORT mainMenuHelp[30] = {
    2,
    IDM_FILE, 110,
    IDM_TEXTSEARCH, 111,
    IDM_FILESEARCH, 112,
    IDM_DELETEFILES, 113,
    IDM_ATTRIBUTES, 114,
    IDM_DISK, 120,
    IDM_STATISTICS, 121,
    IDM_DELETETREE, 122,
    IDM_HELP, 140,
    IDM_HELPFORHELP, 0,
    IDM_EXTENDEDHELP, 142,
    IDM_KEYSHELP, 0,
    IDM_HELPINDEX, 0,
    IDM_ABOUT, 145,
    0,
};

extern const USHORT emptyHelpSubtable[2] = {2, 0};

