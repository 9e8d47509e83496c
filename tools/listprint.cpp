#include "tools/listprint.h"

#include <cstdio>
#include <cstring>

#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/scanthread.h"

// The title is kept in two pieces and the rule in two halves; joined they make the line.
static const CHAR titleFirst[] = "KESTO                       File L";
static const CHAR titleSecond[] = "isting                         Page:    ";
static const CHAR ruleFirst[] = "________________________________________";
static const CHAR ruleSecond[] = "________________________________________\r\n";
static const CHAR formFeedLine[] = "\f\r\n";

static VOID WriteText(HFILE hf, PCSZ text, int length) {
  USHORT written;
  DosWrite(hf, text, (USHORT)length, &written);
}

static VOID WritePageEnd(HFILE hf, PCSZ rule) {
  WriteText(hf, rule, (int)strlen(rule));
  WriteText(hf, formFeedLine, (int)strlen(formFeedLine));
}

static VOID WritePageHead(HFILE hf, PCSZ title, PCSZ rule, int page) {
  CHAR line[96];
  WriteText(hf, line, snprintf(line, sizeof line, "%.77s%3d\r\n", title, page));
  WriteText(hf, "\r\n", 2);
  WriteText(hf, "File Names\r\n", 12);
  WriteText(hf, rule, (int)strlen(rule));
  WriteText(hf, "\r\n", 2);
}

static VOID WriteEntries(HWND hwnd, HFILE hf, PCSZ title, PCSZ rule, int remaining) {
  int lineCount = 99;
  BOOL firstPage = TRUE;
  int page = 0;
  int index = 0;
  for (;;) {
    // Five header lines and 46 entries fill a page.
    if (lineCount > 50 && remaining > 0) {
      if (!firstPage) WritePageEnd(hf, rule);
      firstPage = FALSE;
      WritePageHead(hf, title, rule, ++page);
      lineCount = 5;
    }
    if (remaining <= 0) break;
    CHAR entry[81];
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROMITEMTEXT(index, sizeof entry),
                      MPFROMP(entry));
    --remaining;
    ++index;
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMLONG(index), MPVOID);
    CHAR line[96];
    WriteText(hf, line, snprintf(line, sizeof line, "%.80s\r\n", entry));
    ++lineCount;
  }
  WritePageEnd(hf, rule);
}

VOID PrintFileList(HWND hwnd) {
  HPOINTER shown = WinQueryPointer(HWND_DESKTOP);
  WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
  CHAR title[sizeof titleFirst + sizeof titleSecond];
  strcpy(title, titleFirst);
  strcat(title, titleSecond);
  CHAR rule[sizeof ruleFirst + sizeof ruleSecond];
  strcpy(rule, ruleFirst);
  strcat(rule, ruleSecond);
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  int remaining = (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  HFILE hf;
  USHORT action;
  if (remaining > 0 &&
      DosOpen("prn", &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
              OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, 0) == NO_ERROR) {
    WriteEntries(hwnd, hf, title, rule, remaining);
    DosBufReset(hf);
    DosClose(hf);
  }
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  WinSetPointer(HWND_DESKTOP, shown);
}

// Pressing View and seeing nothing would read as if the editor were coming.
static VOID ReportViewFailure(HWND hwnd, USHORT rc, PCSZ failName) {
  CHAR text[200];
  if (rc == ERROR_OPEN_FAILED) {
    snprintf(text, sizeof text, "Unable to view %s: it is no longer there or not a plain file",
             failName);
  } else {
    snprintf(text, sizeof text, "Unable to start the editor \"%s\", or it ended with a failure",
             failName);
  }
  WinMessageBox(HWND_DESKTOP, hwnd, text, "Kesto Error", 0, MB_OK | MB_ICONEXCLAMATION);
}

VOID ViewSelectedFile(HWND hwnd) {
  LONG selected = (LONG)LONGFROMMR(
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
  if (selected == LIT_NONE) return;
  // Program name, the entry as its one argument, and the empty string that ends the block.
  PCHAR args = (PCHAR)ScanAlloc(hwndScanClient, 131);
  if (!args) return;
  strcpy(args, "E");
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROMITEMTEXT(selected, 128),
                    MPFROMP(args + 2));
  args[2 + strlen(args + 2) + 1] = '\0';
  CHAR failName[81] = "";
  RESULTCODES results;
  USHORT rc = DosExecPgm(failName, sizeof failName, EXEC_ASYNC, args, nullptr, &results, "E.EXE");
  ScanFree(args);
  if (rc != NO_ERROR) ReportViewFailure(hwnd, rc, failName);
}

MRESULT SearchToolProc(const TOOLROW* row, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND) {
    switch (SHORT1FROMMP(mp1)) {
      case IDC_PRINT:
        PrintFileList(hwnd);
        return MRFROMSHORT(0);
      case IDC_VIEW:
        ViewSelectedFile(hwnd);
        return MRFROMSHORT(0);
    }
  }
  return FrameProc(row, hwnd, msg, mp1, mp2);
}
