#include "tools/textsearch.h"

#include <cstring>

#include "dialogs/globals.h"
#include "dialogs/prefs.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "scan/walk.h"
#include "tools/listprint.h"
#include "tools/textmatch.h"

HWND hwndTextSearch;
ToolSettings textSearchSettings;

static VOID ShowPattern(HWND hwnd, USHORT, BOOL) {
  WinSetDlgItemText(hwnd, IDC_PATTERN, activeSettings.searchPattern);
}

// Blanks typed around the pattern belong to it.
static VOID ReadPattern(HWND hwnd) {
  // FileHasPattern copies this field with strcpy into 81 bytes, so the field must not grow beyond
  // that.
  WinQueryDlgItemText(hwnd, IDC_PATTERN, sizeof activeSettings.searchPattern,
                      activeSettings.searchPattern);
}

// An empty pattern would be found at the very start of any non-empty file that opens, so each
// would be listed.
static BOOL HasPattern(HWND) { return activeSettings.searchPattern[0] != '\0'; }

static const USHORT textSearchResults[] = {IDC_PRINT, IDC_VIEW, 0};

// Each file is examined; a file holding the pattern is listed.
static VOID TextSearchFile(PCSZ pszFullName, ULONGLONG, USHORT) {
  SendScanText(SE_EXAMINING, pszFullName, strlen(pszFullName) + 1);
  // A file that cannot be opened, or whose reading is cancelled, also gives 0 and is not listed.
  if (FileHasPattern(pszFullName)) SendScanText(SE_FOUND, pszFullName, strlen(pszFullName) + 1);
}

static const WALKSTEPS textSearchSteps = {nullptr, TextSearchFile, ExamineAhead};

static VOID WalkTool(PCSZ pszStartDir, USHORT fDescend) {
  WalkTree(pszStartDir, activeSettings.fileSpec, fDescend, &textSearchSteps);
}

const TOOLROW textSearchTool = {
    .idDialog = IDD_TEXTSEARCH,
    .pfnDlgProc = TEXTSEARCHPROC,
    .operation = IDM_TEXTSEARCH,
    .pfnWalk = WalkTool,
    .savedSettings = &textSearchSettings,
    .phwndTool = &hwndTextSearch,
    .idPrefs = IDD_TEXTSEARCHPREFS,
    .pfnPrefs = PREFERENCESPROC,
    .resultButtons = textSearchResults,
    .hasFileSpec = TRUE,
    .hasList = TRUE,
    .clearSearchingAtDone = TRUE,
    // SE_SEARCHING, SE_DONE, SE_FOUND, SE_DELETING, SE_EXAMINING
    .events = {EV_IGNORE, EV_SHOW, EV_DONE, EV_LIST, EV_IGNORE, EV_SHOW},
    .pfnInit = ShowPattern,
    .pfnReadFields = ReadPattern,
    .pfnReadyToStart = HasPattern,
};

MRESULT TEXTSEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return SearchToolProc(&textSearchTool, hwnd, msg, mp1, mp2);
}
