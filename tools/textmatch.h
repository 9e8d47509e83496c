// The pattern test of Text Search on the scan thread, and the buffered line reader it reads
// the files with.
#pragma once

#include "platform/doscalls.h"

// Scan thread only. Nonzero when the pattern of activeSettings occurs on a line of the file;
// 0 as well when the scan is cancelled while the file is read.
USHORT FileHasPattern(PCSZ fullName);

// The buffered line reader, one for the program.
VOID ResetLineReader();
// The next piece of a line: at most size - 1 bytes, the delimiter consumed and not stored.
// *pcount is the bytes consumed, 0 only when the file has nothing left.
VOID ReadLine(HFILE hf, PCHAR out, USHORT size, PUSHORT pcount, CHAR delimiter);
