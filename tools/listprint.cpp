#include "tools/listprint.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dialogs/helpers.h"
#include "dialogs/lists.h"
#include "resources/kestodlg.h"
#include "scan/enumerate.h"
#include "scan/events.h"

// The title is kept in two pieces and the rule in two halves; joined they make the line.
static const CHAR titleFirst[] = "KESTO                       File L";
static const CHAR titleSecond[] = "isting                         Page:    ";
static const CHAR ruleFirst[] = "________________________________________";
static const CHAR ruleSecond[] = "________________________________________\r\n";
static const CHAR formFeedLine[] = "\f\r\n";

// The longest failure message: the reason and the cause the printer gave.
#define PRINT_FAILURE_TEXT 320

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

// The length of the UTF-8 character at text whose code point *code receives; 0 when the bytes
// there are no such character.
static int DecodeCharacter(PCSZ text, ULONG* code) {
  UCHAR lead = (UCHAR)text[0];
  int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0) return 0;
  ULONG value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (((UCHAR)text[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | ((UCHAR)text[i] & 0x3F);
  }
  *code = value;
  return length;
}

// C1 controls, the bidirectional embeddings, overrides and isolates, and the zero-width space:
// each would make the printed line say something else than the name.
static BOOL IsHiddenControl(ULONG code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x200B || (code >= 0x202A && code <= 0x202E) ||
         (code >= 0x2066 && code <= 0x2069);
}

// A name's control bytes would split its line or reach the printer as commands; each control
// character becomes one '?'.
static VOID MaskControls(PCHAR text) {
  PCHAR out = text;
  while (*text) {
    ULONG code = 0;
    int length = DecodeCharacter(text, &code);
    if (length > 0 && IsHiddenControl(code)) {
      *out++ = '?';
      text += length;
    } else if ((UCHAR)*text < 0x20 || (UCHAR)*text == 0x7F) {
      *out++ = '?';
      ++text;
    } else {
      *out++ = *text++;
    }
  }
  *out = '\0';
}

// Writes the pages.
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
    MaskControls(entry);
    --remaining;
    ++index;
    WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMLONG(index), MPVOID);
    CHAR line[96];
    WriteText(hf, line, snprintf(line, sizeof line, "%.80s\r\n", entry));
    ++lineCount;
  }
  WritePageEnd(hf, rule);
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

// The message for a print that failed, ending with what the printer or command said of it.
static VOID FormatPrintFailure(PCHAR text, size_t size, USHORT rc, PCSZ cause) {
  PCSZ reason = PrintFailureReason(rc);
  int length = reason ? snprintf(text, size, "Unable to print the file list: %s", reason)
                      : snprintf(text, size, "Unable to print the file list: error %u", (unsigned)rc);
  if (cause && *cause && length > 0 && (size_t)length < size) {
    snprintf(text + length, size - (size_t)length, ": %s", cause);
  }
}

// On the print thread: a failure goes to the dialog that printed, which shows it, or is
// dropped with the dialog.
static VOID PrintEnded(ULONG owner, USHORT rc, PCSZ cause) {
  if (rc == NO_ERROR) return;
  PCHAR text = (PCHAR)malloc(PRINT_FAILURE_TEXT);
  if (!text) return;
  FormatPrintFailure(text, PRINT_FAILURE_TEXT, rc, cause);
  if (!WinPostMsg((HWND)owner, UM_PRINTFAILED, MPVOID, MPFROMP(text))) free(text);
}

// Opens the printer and hands it the listing: the open's failure, or 0 and the print thread
// tells how the print ends.
static USHORT PrintEntries(HWND hwnd, int remaining) {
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
  DosPrintNotify(hf, PrintEnded, (ULONG)hwnd);
  WriteEntries(hwnd, hf, title, rule, remaining);
  DosBufReset(hf);
  DosClose(hf);
  return NO_ERROR;
}

VOID PrintFileList(HWND hwnd) {
  HPOINTER shown = ShowWaitPointer();
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  int remaining = (int)LONGFROMMR(WinSendDlgItemMsg(hwnd, IDC_LIST, LM_QUERYITEMCOUNT, MPVOID, MPVOID));
  USHORT rc = NO_ERROR;
  if (remaining > 0) rc = PrintEntries(hwnd, remaining);
  WinSendDlgItemMsg(hwnd, IDC_LIST, LM_SETTOPINDEX, MPFROMSHORT(0), MPVOID);
  WinSetPointer(HWND_DESKTOP, shown);
  if (rc) {
    CHAR text[PRINT_FAILURE_TEXT];
    FormatPrintFailure(text, sizeof text, rc, NULL);
    ShowError(hwnd, text);
  }
}

// The dialog's prints end with it; failures they had already posted go with them.
static VOID EndPrints(HWND hwnd) {
  DosPrintStop((ULONG)hwnd);
  QMSG qmsg;
  while (WinPeekMsg(0, &qmsg, hwnd, UM_PRINTFAILED, UM_PRINTFAILED, PM_REMOVE)) free(PVOIDFROMMP(qmsg.mp2));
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
  if (msg == UM_PRINTFAILED) {
    ShowError(hwnd, (PCSZ)PVOIDFROMMP(mp2));
    free(PVOIDFROMMP(mp2));
    return MRFROMSHORT(0);
  }
  if (msg == WM_DESTROY) EndPrints(hwnd);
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
