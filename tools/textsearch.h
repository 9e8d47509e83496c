// Text Search: lists the files whose names match the file specification and that hold the search
// pattern on one line.
#pragma once

#include "tools/frame.h"

extern const TOOLROW textSearchTool;

MRESULT TEXTSEARCHPROC(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Scan thread only. Nonzero when the pattern of activeSettings occurs on a line of the file;
// 0 as well when the scan is cancelled while the file is read.
USHORT FileHasPattern(PCSZ fullName);

// The buffered line reader, one for the program.
VOID ResetLineReader();
// The next piece of a line: at most size - 1 bytes, the delimiter consumed and not stored.
// *pcount is the bytes consumed, 0 only when the file has nothing left.
VOID ReadLine(HFILE hf, PCHAR out, USHORT size, PUSHORT pcount, CHAR delimiter);
