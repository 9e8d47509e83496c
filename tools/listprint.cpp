/*
 * Prints the list of a search tool as numbered pages and starts the editor on its selected entry.
 * Printing opens the device, alternates page heads, entries and page ends, then flushes and
 * closes; the first error travels up as a return code and is shown once, by PrintFileList. Viewing
 * builds an argument block for DosExecPgm and reports a failed start. SearchToolProc ties both to
 * their buttons for any tool row and passes other messages to the frame.
 */
#include "tools/listprint.h"

#include <cstdio>
#include <cstring>

#include "dialogs/helpers.h"
#include "dialogs/lists.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/scanthread.h"

// The title is kept in two pieces and the rule in two halves; joined they make the line.
static const CHAR titleFirst[] = "KESTO                       File L";
static const CHAR titleSecond[] = "isting                         Page:    ";
static const CHAR ruleFirst[] = "________________________________________";
static const CHAR ruleSecond[] = "________________________________________\r\n";
static const CHAR formFeedLine[] = "\f\r\n";

static USHORT WriteText(HFILE hf, PCSZ text, int length) {
  USHORT written;
  return DosWrite(hf, text, (USHORT)length, &written);
}

// The rule brings its own line end from ruleSecond; the form feed after it ends the page.
static USHORT WritePageEnd(HFILE hf, PCSZ rule) {
  if (USHORT rc = WriteText(hf, rule, (int)strlen(rule))) return rc;
  return WriteText(hf, formFeedLine, (int)strlen(formFeedLine));
}

static USHORT WritePageHead(HFILE hf, PCSZ title, PCSZ rule, int page) {
  CHAR line[96];
  // The snprintf argument fills line and gives its length before WriteText is entered. A title cut
  // at 77 characters and a page number of three digits make at most 80 columns, up to page 999.
  USHORT rc = WriteText(hf, line, snprintf(line, sizeof line, "%.77s%3d\r\n", title, page));
  // Each write is tried only while rc is still 0, so the first failure is the one returned.
  if (!rc) rc = WriteText(hf, "\r\n", 2);
  if (!rc) rc = WriteText(hf, "File Names\r\n", 12);
  if (!rc) rc = WriteText(hf, rule, (int)strlen(rule));
  if (!rc) rc = WriteText(hf, "\r\n", 2);
  return rc;
}

// A name's control bytes would split its line or reach the printer as commands.
static VOID MaskControls(PCHAR text) {
  for (; *text; ++text) {
    if ((UCHAR)*text < 0x20 || (UCHAR)*text == 0x7F) *text = '?';
  }
}

// Writes the pages; the first failure ends the listing and is returned.
static USHORT WriteEntries(HWND hwnd, HFILE hf, PCSZ title, PCSZ rule, int remaining) {
  // Any value above 50 would do: it makes the first pass write a page head at once. firstPage
  // keeps a page end from going out ahead of that head.
  int lineCount = 99;
  BOOL firstPage = TRUE;
  int page = 0;
  int index = 0;
  // A page head sets lineCount to 5, and 46 entries bring it to 51, which starts the next page.
  // With 47 entries the last one stands alone on page 2; with exactly 46, remaining is 0 and no
  // empty second page is begun.
  for (;;) {
    // Five header lines and 46 entries fill a page.
    if (lineCount > 50 && remaining > 0) {
      if (!firstPage) {
        if (USHORT rc = WritePageEnd(hf, rule)) return rc;
      }
      firstPage = FALSE;
      if (USHORT rc = WritePageHead(hf, title, rule, ++page)) return rc;
      lineCount = 5;
    }
    if (remaining <= 0) break;
    CHAR entry[81];
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROMITEMTEXT(index, sizeof entry),
                      MPFROMP(entry));
    MaskControls(entry);
    --remaining;
    ++index;
    // The index has already moved on, so the list scrolls along with the printing; PrintFileList
    // returns it to the top.
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMLONG(index), MPVOID);
    CHAR line[96];
    if (USHORT rc = WriteText(hf, line, snprintf(line, sizeof line, "%.80s\r\n", entry))) return rc;
    ++lineCount;
  }
  // Closes the last page, which the loop leaves open when the entries run out.
  return WritePageEnd(hf, rule);
}

static PCSZ PrintFailureReason(USHORT rc) {
  switch (rc) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "no printer was found";
    case ERROR_ACCESS_DENIED: return "the printer cannot be written to";
    case ERROR_DISK_FULL: return "the disk is full";
    case ERROR_NOT_READY: return "the printer reported an input/output error";
    case ERROR_WRITE_FAULT: return "the print command failed";
    // NULL makes the caller show the bare error number.
    default: return NULL;
  }
}

// Silence after Print would read as success: a failure is said once.
static VOID ReportPrintFailure(HWND hwnd, USHORT rc) {
  CHAR text[96];
  PCSZ reason = PrintFailureReason(rc);
  if (reason) {
    snprintf(text, sizeof text, "Unable to print the file list: %s", reason);
  } else {
    snprintf(text, sizeof text, "Unable to print the file list: error %u", (unsigned)rc);
  }
  ShowError(hwnd, text);
}

// Opens the printer and writes the listing; the first failure, or 0.
static USHORT PrintEntries(HWND hwnd, int remaining) {
  // Both sizes count a terminator, so the joined text fits with one byte to spare.
  CHAR title[sizeof titleFirst + sizeof titleSecond];
  strcpy(title, titleFirst);
  strcat(title, titleSecond);
  CHAR rule[sizeof ruleFirst + sizeof ruleSecond];
  strcpy(rule, ruleFirst);
  strcat(rule, ruleSecond);
  HFILE hf;
  USHORT action;
  USHORT rc = DosOpen("prn", &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
                      OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, 0);
  if (rc) return rc;
  rc = WriteEntries(hwnd, hf, title, rule, remaining);
  // Flushing and closing happen after a failed write too, so that the handle is not left open. The
  // earliest failure wins: writing, then flushing, then closing.
  USHORT flushed = DosBufReset(hf);
  USHORT closed = DosClose(hf);
  if (rc) return rc;
  if (flushed) return flushed;
  return closed;
}

VOID PrintFileList(HWND hwnd) {
  HPOINTER shown = ShowWaitPointer();
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  int remaining = (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  USHORT rc = NO_ERROR;
  // An empty list never opens the printer and counts as success.
  if (remaining > 0) rc = PrintEntries(hwnd, remaining);
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  WinSetPointer(HWND_DESKTOP, shown);
  // Reported only after the list and the pointer have been restored, so the message does not
  // appear under the wait pointer.
  if (rc) ReportPrintFailure(hwnd, rc);
}

// Pressing View and seeing nothing would read as if the editor were coming.
static VOID ReportViewFailure(HWND hwnd, USHORT rc, PCSZ failName) {
  CHAR text[200];
  // This code is worded as a problem with the file to view; any other is put down to the editor.
  if (rc == ERROR_OPEN_FAILED) {
    snprintf(text, sizeof text, "Unable to view %s: it is no longer there or not a plain file",
             failName);
  } else {
    snprintf(text, sizeof text, "Unable to start the editor \"%s\", or it ended with a failure",
             failName);
  }
  ShowError(hwnd, text);
}

VOID ViewSelectedFile(HWND hwnd) {
  LONG selected = (LONG)LONGFROMMR(
      WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
  if (selected == LIT_NONE) return;
  // Program name, the entry as its one argument, and the empty string that ends the block.
  PCHAR args = (PCHAR)ScanAlloc(hwndScanClient, 131);
  // The 131 bytes are 2 for "E" and its terminator, 128 for the entry with its own, and 1 for the
  // closing empty string.
  if (!args) return;
  strcpy(args, "E");
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMTEXT, MPFROMITEMTEXT(selected, 128),
                    MPFROMP(args + 2));
  // Goes right behind the entry's terminator: an entry of 5 characters fills bytes 2 to 6, its
  // terminator is byte 7, and byte 8 ends the block.
  args[2 + strlen(args + 2) + 1] = '\0';
  // Starts out empty so that the failure message has a valid string even if the call puts no name
  // there.
  CHAR failName[81] = "";
  RESULTCODES results;
  USHORT rc = DosExecPgm(failName, sizeof failName, EXEC_ASYNC, args, nullptr, &results, "E.EXE");
  // EXEC_ASYNC returns without waiting for the editor, which has its own copy of the arguments, so
  // the block can go at once.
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
  // Reached for other commands as well, so Ok, Cancel and Exit keep the behaviour of the frame.
  return FrameProc(row, hwnd, msg, mp1, mp2);
}
