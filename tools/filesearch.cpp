/*
 * Lists the files that match a specification and offers Print and View on the result. It supplies
 * only a row and a walk: SearchToolProc answers the two buttons, and the frame does everything
 * else.
 */
#include "tools/filesearch.h"

#include "dialogs/globals.h"
#include "dialogs/prefs.h"
#include "resources/kestodlg.h"
#include "scan/walk.h"
#include "tools/listprint.h"

HWND hwndFileSearch;
ToolSettings fileSearchSettings;

static const USHORT fileSearchResults[] = {IDC_PRINT, IDC_VIEW, 0};

static const WALKSTEPS fileSearchSteps = {nullptr, ReportFoundFile};

static VOID WalkTool(PCSZ pszStartDir, USHORT fDescend) {
  WalkTree(pszStartDir, activeSettings.fileSpec, fDescend, &fileSearchSteps);
}

// defaultCommands keeps its FALSE, so a command unknown to the frame is answered with 0 and does
// not reach WinDefDlgProc.
const TOOLROW fileSearchTool = {
    .idDialog = IDD_FILESEARCH,
    .pfnDlgProc = FILESEARCHPROC,
    .operation = IDM_FILESEARCH,
    .pfnWalk = WalkTool,
    .savedSettings = &fileSearchSettings,
    .phwndTool = &hwndFileSearch,
    .idPrefs = IDD_FILESEARCHPREFS,
    .pfnPrefs = PREFERENCESPROC,
    .resultButtons = fileSearchResults,
    .hasFileSpec = TRUE,
    .hasList = TRUE,
    .clearSearchingAtDone = TRUE,
    // SE_SEARCHING, SE_DONE, SE_FOUND
    .events = {EV_IGNORE, EV_SHOW, EV_DONE, EV_LIST},
};

MRESULT FILESEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return SearchToolProc(&fileSearchTool, hwnd, msg, mp1, mp2);
}
