#include "scan/enumerate.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "scan/events.h"
#include "scan/settings.h"

int namesPassedOver;
int scanAllocFailAfter = -1;

namespace {

// Directories alone: the list would skip every other entry, and the search then spares their
// status and attributes.
const USHORT MASK_SUBDIRS = FILE_DIRECTORY | MUST_HAVE_DIRECTORY;
const USHORT MASK_FILES = FILE_READONLY | FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED;
const size_t CCH_TEXT = 80;

USHORT TakesSubdir(const FILEFINDBUF* pFind) {
  return pFind->achName[0] != '.' && (pFind->attrFile & FILE_DIRECTORY);
}

USHORT TakesFile(const FILEFINDBUF* pFind) { return AttrFilter(pFind->attrFile); }

bool AllIncluded() {
  return activeSettings.readOnlyFiles && activeSettings.hiddenFiles && activeSettings.systemFiles;
}

// One directory search of pszDir\pszSpec, read to its end and closed; the entries that
// pfnTakes accepts are appended in the order of the search.
USHORT BuildList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead, PCSZ pszSpec, USHORT usMask,
                 ULONG flFind, USHORT (*pfnTakes)(const FILEFINDBUF*)) {
  *ppHead = nullptr;
  size_t cchDir = strlen(pszDir);
  // The search pattern may be longer than a name: only the entries' full names must fit.
  CHAR szPattern[2 * (CCH_TEXT + 1)];
  if (cchDir > CCH_TEXT || strlen(pszSpec) > CCH_TEXT) return 0;
  strcpy(szPattern, pszDir);
  szPattern[cchDir] = '\\';
  strcpy(szPattern + cchDir + 1, pszSpec);

  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF find;
  USHORT cFound = 1;
  if (DosFindFirst2(szPattern, &hdir, usMask, &find, sizeof find, &cFound, 1, flFind) != 0) return 0;

  PENUMNODE* ppTail = ppHead;
  int cListed = 0;
  while (cFound) {
    if (pfnTakes(&find)) {
      if (cchDir + 1 + find.cchName > CCH_TEXT) {
        namesPassedOver++;
      } else {
        PENUMNODE pNode = (PENUMNODE)ScanAlloc(hwndReport, sizeof(ENUMNODE));
        if (!pNode) {
          DosFindClose(hdir);
          FreeNodeList(ppHead);
          return 0;
        }
        pNode->next = nullptr;
        memcpy(pNode->name, find.achName, find.cchName);
        pNode->name[find.cchName] = '\0';
        pNode->size = find.cbFileAlloc;
        *ppTail = pNode;
        ppTail = &pNode->next;
        cListed++;
      }
    }
    DosFindNext(hdir, &find, sizeof find, &cFound);
  }
  DosFindClose(hdir);
  return cListed ? 1 : 0;
}

// Unlinks and frees the first node after the caller has copied it out; then 1 while the scan
// goes on, else the rest is dropped.
USHORT DropFirst(PENUMNODE* ppHead) {
  PENUMNODE pNode = *ppHead;
  *ppHead = pNode->next;
  ScanFree(pNode);
  if (continueScan) return 1;
  FreeNodeList(ppHead);
  return 0;
}

// One small freed block is kept for the next allocation: the dialog frees each event's text
// just before the walker allocates the next one, and a block that goes back and forth between
// the two threads spares each of them the heap's bookkeeping of memory the other allocated.
const size_t CB_SPARE_MAX = 256;
std::atomic<PVOID> spareBlock;

PVOID HeapBlock(ULONG cb) {
  PVOID pv = spareBlock.exchange(nullptr, std::memory_order_acquire);
  if (pv && malloc_usable_size(pv) >= cb) return pv;
  free(pv);
  return malloc(cb);
}

bool SeamRefuses() {
  if (scanAllocFailAfter < 0) return false;
  return scanAllocFailAfter-- == 0;
}

}  // namespace

USHORT BuildSubdirList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead) {
  return BuildList(hwndReport, pszDir, ppHead, "*.*", MASK_SUBDIRS, 0, TakesSubdir);
}

USHORT BuildFileList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead, PCSZ pszFileSpec) {
  // With every include flag on the filter takes any attribute word: none need be read.
  const ULONG flFind = AllIncluded() ? FIND_NOATTRIBUTES : 0;
  return BuildList(hwndReport, pszDir, ppHead, pszFileSpec, MASK_FILES, flFind, TakesFile);
}

USHORT TakeSubdir(PCSZ pszDir, PENUMNODE* ppHead, PSZ pszChild) {
  return TakeFullName(pszDir, ppHead, pszChild);
}

USHORT TakeFullName(PCSZ pszDir, PENUMNODE* ppHead, PSZ pszFullName) {
  if (!*ppHead) return 0;
  size_t cchDir = strlen(pszDir);
  strcpy(pszFullName, pszDir);
  pszFullName[cchDir] = '\\';
  strcpy(pszFullName + cchDir + 1, (*ppHead)->name);
  return DropFirst(ppHead);
}

USHORT TakeFile(PENUMNODE* ppHead, PSZ pszName, ULONGLONG* pullSize) {
  *pullSize = 0;
  if (!*ppHead) return 0;
  strcpy(pszName, (*ppHead)->name);
  *pullSize = (*ppHead)->size;
  return DropFirst(ppHead);
}

VOID FreeNodeList(PENUMNODE* ppHead) {
  while (*ppHead) {
    PENUMNODE pNode = *ppHead;
    *ppHead = pNode->next;
    ScanFree(pNode);
  }
}

USHORT AttrFilter(USHORT usAttr) {
  if ((usAttr & FILE_READONLY) && !activeSettings.readOnlyFiles) return 0;
  if ((usAttr & FILE_HIDDEN) && !activeSettings.hiddenFiles) return 0;
  if ((usAttr & FILE_SYSTEM) && !activeSettings.systemFiles) return 0;
  return 1;
}

PVOID ScanAlloc(HWND hwndReport, ULONG cb) {
  PVOID pv = SeamRefuses() ? nullptr : HeapBlock(cb);
  if (!pv) WinPostMsg(hwndReport, UM_SCANEVENT, MPFROMSHORT(SE_SEARCHING), MPVOID);
  return pv;
}

VOID ScanFree(PVOID pv) {
  if (pv && malloc_usable_size(pv) <= CB_SPARE_MAX) pv = spareBlock.exchange(pv, std::memory_order_acq_rel);
  free(pv);
}
