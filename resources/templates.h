// The resource objects the module table binds, one file per kind.
#pragma once

#include "platform/pmwin.h"

extern const ICONTEMPLATE programIcon;
extern const MENUTEMPLATE mainMenu;

// Help table 1: 16 rows of four words and the closing 0.
extern const USHORT helpTable[65];
// Subtable 1: the words per item, 14 pairs and the closing 0; the others hold no pairs.
extern const USHORT mainMenuHelp[30];
extern const USHORT emptyHelpSubtable[2];

extern const DLGTEMPLATE aboutDialog;
extern const DLGTEMPLATE fileSearchPrefsDialog;
extern const DLGTEMPLATE fileDeletePrefsDialog;
extern const DLGTEMPLATE treeDeletePrefsDialog;
extern const DLGTEMPLATE textSearchPrefsDialog;
extern const DLGTEMPLATE fileAttrPrefsDialog;
extern const DLGTEMPLATE fileDeleteConfirmDialog;
extern const DLGTEMPLATE dirDeleteConfirmDialog;
extern const DLGTEMPLATE deleteFailedDialog;
extern const DLGTEMPLATE attrFailedDialog;
extern const DLGTEMPLATE fileSearchDialog;
extern const DLGTEMPLATE textSearchDialog;
extern const DLGTEMPLATE fileDeleteDialog;
extern const DLGTEMPLATE treeDeleteDialog;
extern const DLGTEMPLATE diskStatsDialog;
extern const DLGTEMPLATE fileAttrDialog;
