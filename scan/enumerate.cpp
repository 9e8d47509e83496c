#include "scan/enumerate.h"

#include <cstring>

#include "scan/events.h"
#include "scan/settings.h"

int namesPassedOver;
int backslashNamesPassedOver;
int directoriesNotRead;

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

}  // namespace

USHORT BuildSubdirList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead) {
  return BuildList(hwndReport, pszDir, ppHead, "*.*", MASK_SUBDIRS, 0, TakesSubdir);
}

USHORT BuildFileList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead, PCSZ pszFileSpec, USHORT fSizes) {
  // With every include flag on the filter takes any attribute word: none need be read, and
  // without the sizes the names are the whole answer.
  ULONG flFind = 0;
  if (AllIncluded()) flFind = fSizes ? FIND_NOATTRIBUTES : FIND_NOATTRIBUTES | FIND_NOSTATUS;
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
