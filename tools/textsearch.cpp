#include "tools/textsearch.h"

#include <cstring>

#include "app/prefs.h"
#include "resources/kestodlg.h"
#include "scan/events.h"
#include "scan/globals.h"
#include "scan/settings.h"
#include "tools/listprint.h"

// Scan thread only.
static CHAR patternCopy[81];
static CHAR lineText[81];
static CHAR readerBuffer[2048];
static SHORT readerUnread;
static USHORT readerNext;
// A read that came back short has met the end of the file: reading again would only cost a
// call that gives nothing.
static BOOL readerAtEnd;

VOID ResetLineReader() {
  readerUnread = 0;
  readerNext = 0;
  readerAtEnd = FALSE;
}

// Keeps at least one whole piece in the buffer, so that only the end of the file cuts one.
static VOID RefillLineReader(HFILE hf, USHORT size) {
  if (readerUnread >= (SHORT)size) return;
  if (readerUnread > 0) memmove(readerBuffer, readerBuffer + readerNext, (size_t)readerUnread);
  readerNext = 0;
  if (readerAtEnd) return;
  USHORT cbFree = (USHORT)(sizeof readerBuffer - readerUnread);
  USHORT cbRead = 0;
  DosRead(hf, readerBuffer + readerUnread, cbFree, &cbRead);
  readerUnread = (SHORT)(readerUnread + cbRead);
  readerAtEnd = cbRead < cbFree;
}

VOID ReadLine(HFILE hf, PCHAR out, USHORT size, PUSHORT pcount, CHAR delimiter) {
  *pcount = 0;
  RefillLineReader(hf, size);
  if (readerUnread == 0) {
    out[0] = delimiter;
    return;
  }
  // The piece ends after the delimiter, at the end of the data or after size - 1 bytes.
  const CHAR* start = readerBuffer + readerNext;
  size_t avail = (size_t)readerUnread < (size_t)(size - 1) ? (size_t)readerUnread : size - 1u;
  const CHAR* found = (const CHAR*)memchr(start, delimiter, avail);
  size_t stored = found ? (size_t)(found - start) : avail;
  size_t consumed = found ? stored + 1 : stored;
  memcpy(out, start, stored);
  out[stored] = '\0';
  readerNext = (USHORT)(readerNext + consumed);
  readerUnread = (SHORT)(readerUnread - consumed);
  *pcount = (USHORT)consumed;
}

// Only a to z: the other letters of the code page keep their case.
static VOID FoldAtoZ(PCHAR text) {
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = (CHAR)(*text - 'a' + 'A');
  }
}

USHORT FileHasPattern(PCSZ fullName) {
  HFILE hf;
  USHORT action;
  if (DosOpen(fullName, &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, 0) != NO_ERROR) {
    return 0;
  }
  ResetLineReader();
  strcpy(patternCopy, activeSettings.searchPattern);
  BOOL fold = !activeSettings.caseSensitive;
  if (fold) FoldAtoZ(patternCopy);
  USHORT found = 0;
  USHORT count;
  // Cancel waits on this thread; a large file must not hold it up.
  while (continueScan) {
    ReadLine(hf, lineText, sizeof lineText, &count, '\n');
    if (count == 0) break;
    if (fold) FoldAtoZ(lineText);
    if (strstr(lineText, patternCopy)) {
      found = 1;
      break;
    }
  }
  DosClose(hf);
  return found;
}

static VOID ShowPattern(HWND hwnd, USHORT, BOOL) {
  WinSetDlgItemText(hwnd, IDC_PATTERN, activeSettings.searchPattern);
}

// Blanks typed around the pattern belong to it.
static VOID ReadPattern(HWND hwnd) {
  WinQueryDlgItemText(hwnd, IDC_PATTERN, sizeof activeSettings.searchPattern,
                      activeSettings.searchPattern);
}

static BOOL HasPattern(HWND) { return activeSettings.searchPattern[0] != '\0'; }

static const USHORT textSearchResults[] = {IDC_PRINT, IDC_VIEW, 0};

const TOOLROW textSearchTool = {
    .idDialog = IDD_TEXTSEARCH,
    .operation = IDM_TEXTSEARCH,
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
