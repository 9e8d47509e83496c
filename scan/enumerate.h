// Directory lists for the walkers: the subdirectories of a directory, and its files that match
// a specification and pass the attribute filter. A list is built whole, its search closed,
// before the first entry is taken; each node is freed as it is taken.
#pragma once

#include "platform/pmwin.h"

struct ENUMNODE {
  CHAR name[81];
  ULONGLONG size;  // space taken on the disk, in bytes
  ENUMNODE* next;
};
typedef ENUMNODE* PENUMNODE;

// 1 when at least one entry was listed; 0 when none was, the search failed or memory ran out
// (then nothing is left in the list). Allocation failures are reported to hwndReport. The
// files' sizes are read only when fSizes asks for them or the filter needs more than names.
USHORT BuildSubdirList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead);
USHORT BuildFileList(HWND hwndReport, PCSZ pszDir, PENUMNODE* ppHead, PCSZ pszFileSpec, USHORT fSizes);

// Take the first entry: the child's path (pszDir, backslash, name) into an 82-byte buffer, or
// the name into an 81-byte one. 0 when the list was empty, or when the scan has been
// cancelled, in which case the rest of the list is freed and the output is not to be used.
USHORT TakeSubdir(PCSZ pszDir, PENUMNODE* ppHead, PSZ pszChild);
USHORT TakeFile(PENUMNODE* ppHead, PSZ pszName, ULONGLONG* pullSize);
// As TakeSubdir, for any list: the entry's full name (pszDir, backslash, name) into an 82-byte
// buffer. The lists hold only entries whose full name fits 80 characters.
USHORT TakeFullName(PCSZ pszDir, PENUMNODE* ppHead, PSZ pszFullName);
VOID FreeNodeList(PENUMNODE* ppHead);

// 1 when a file with this attribute word is taken under the include flags of activeSettings.
USHORT AttrFilter(USHORT usAttr);

// A block from the heap; on failure posts SE_SEARCHING without text to hwndReport (no
// hand-shake) and returns null.
PVOID ScanAlloc(HWND hwndReport, ULONG cb);
VOID ScanFree(PVOID pv);

// Entries left out of the lists because their full name would not fit the
// 80-character texts: counted since the last StartScanThread, never shortened.
extern int namesPassedOver;
// Since the last StartScanThread as well: entries whose name holds a backslash (no path can
// name them), and directories that could not be read whole.
extern int backslashNamesPassedOver;
extern int directoriesNotRead;

// Test seam: the number of allocations that still succeed before one ScanAlloc fails; -1,
// the start value, for never.
extern int scanAllocFailAfter;
