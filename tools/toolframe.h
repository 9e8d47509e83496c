// The skeleton that every tool dialog shares: settings loaded at initialisation and saved at
// Exit, the drive and path check at Ok, one scan on the scan thread, the button sets, the scan
// events. A tool differs from it only through its row; its own procedure handles its own
// commands and passes everything else to FrameProc.
#pragma once

#include "platform/pmwin.h"
#include "scan/scanthread.h"
#include "scan/settings.h"

// What the dialog does with one scan event code.
enum : UCHAR {
  EV_IGNORE = 0,  // nothing; the hand-shake is not touched
  EV_SHOW,        // text into IDC_SEARCHING, free it, clear the hand-shake
  EV_LIST,        // text appended to IDC_LIST and counted, free it, clear the hand-shake
  EV_SHOWONLY,    // text into IDC_SEARCHING, free it; the event has no hand-shake
  EV_DONE,        // back to idle
  EV_TOOL,        // the row's pfnEvent does it all
};

struct TOOLROW {
  USHORT idDialog;
  PFNWP pfnDlgProc;
  SHORT operation;  // the menu command that opens the tool; written into activeSettings at Ok
  PFNWALK pfnWalk;  // what the scan thread does on each drive
  ToolSettings* savedSettings;
  HWND* phwndTool;  // the tool's handle variable
  USHORT idPrefs;   // 0: the dialog has no Options... button
  PFNWP pfnPrefs;
  // 0-terminated lists: off at initialisation and while running; off only while running.
  const USHORT* resultButtons = nullptr;
  const USHORT* otherButtons = nullptr;  // Exclude
  BOOL hasFileSpec = FALSE;  // without it the focus goes to IDC_DRIVEPATH, text selected
  BOOL hasList = FALSE;      // IDC_LIST and the Found: field
  BOOL clearSearchingAtDone = FALSE;
  BOOL defaultCommands = FALSE;  // command ids the frame does not know go to WinDefDlgProc
  UCHAR events[9];               // indexed by the SE_ code
  // Hooks, each may be left out.
  VOID (*pfnInit)(HWND hwnd, USHORT drive, BOOL driveAnswers) = nullptr;  // IDC_DRIVEPATH shown
  VOID (*pfnReadFields)(HWND hwnd) = nullptr;    // Ok, right after the frame has read its fields
  BOOL (*pfnReadyToStart)(HWND hwnd) = nullptr;  // Ok, once the checks passed; 0 starts nothing
  VOID (*pfnEvent)(HWND hwnd, USHORT code, MPARAM mp2) = nullptr;  // EV_TOOL codes
  VOID (*pfnDone)(HWND hwnd) = nullptr;  // SE_DONE, before the dialog goes idle
};

// The count of list entries of the open tool.
extern int foundCount;
// The drive that Ok checks: the current drive at initialisation, then the last typed letter.
extern USHORT toolDrive;

MRESULT FrameProc(const TOOLROW* row, HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Shows "X:\DIR" for the current drive in IDC_DRIVEPATH, just "X:\" when the drive does not
// answer; toolDrive becomes the current drive. Returns whether it answers.
BOOL FrameShowDrivePath(HWND hwnd);
VOID FrameSetButtons(const TOOLROW* row, HWND hwnd, BOOL running);
VOID FrameFocusField(const TOOLROW* row, HWND hwnd);
VOID FrameShowFoundCount(HWND hwnd);
