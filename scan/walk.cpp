/*
 * Walks a tree by recursion and hands its directories and matching files to the caller's steps.
 * WalkTree brackets the walk with one pass, WalkDir recurses, and WalkFiles works through one
 * directory's list.
 */
#include "scan/walk.h"

#include <cstring>

#include "scan/enumerate.h"
#include "scan/events.h"

static VOID WalkFiles(PCSZ pszDir, PCSZ pszFileSpec, USHORT fIsTop, const WALKSTEPS* pSteps) {
  PENUMNODE pList;
  if (!BuildFileList(hwndScanClient, pszDir, &pList, pszFileSpec, pSteps->fSizes)) return;
  CHAR szFullName[82];
  while (pList) {
    // The node is freed as it is taken.
    ULONGLONG ullSize = pList->size;
    // The list is not empty here, so 0 means the scan was cancelled and the rest is already freed.
    if (!TakeFullName(pszDir, &pList, szFullName)) return;
    pSteps->pfnFile(szFullName, ullSize, fIsTop);
  }
}

static VOID WalkDir(PCSZ pszDir, PCSZ pszFileSpec, USHORT fDescend, USHORT fIsTop,
                    const WALKSTEPS* pSteps) {
  PENUMNODE pList;
  // One buffer per level; the 80-character limit bounds the recursion: from "C:" each level adds
  // at least two characters, so 39 levels at most.
  CHAR szChild[82];
  if (fDescend && BuildSubdirList(hwndScanClient, pszDir, &pList)) {
    while (TakeSubdir(pszDir, &pList, szChild)) WalkDir(szChild, pszFileSpec, fDescend, 0, pSteps);
  }
  if (pSteps->pfnDirectory) pSteps->pfnDirectory(pszDir, fIsTop);
  SendScanText(SE_SEARCHING, pszDir, 81);
  if (pSteps->pfnFile) WalkFiles(pszDir, pszFileSpec, fIsTop, pSteps);
}

VOID WalkTree(PCSZ pszStartDir, PCSZ pszFileSpec, USHORT fDescend, const WALKSTEPS* pSteps) {
  // The pass holds each directory open once it is resolved and reads ahead below it.
  DosBeginPass();
  if (pSteps->pfnExamine) DosExamineAhead(pSteps->pfnExamine);
  WalkDir(pszStartDir, pszFileSpec, fDescend, 1, pSteps);
  ULONG cUnnamable, cUnread;
  DosTakePassOmissions(&cUnnamable, &cUnread);
  // Added, not assigned: one scan runs its walker once per drive.
  backslashNamesPassedOver += (int)cUnnamable;
  directoriesNotRead += (int)cUnread;
  DosEndPass();
}

VOID ReportFoundFile(PCSZ pszFullName, ULONGLONG, USHORT) {
  SendScanText(SE_FOUND, pszFullName, strlen(pszFullName) + 1);
}
