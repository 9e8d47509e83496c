// The pattern test of Text Search on the scan thread.
#pragma once

#include "platform/doscalls.h"

// Scan thread only. Nonzero when the pattern of activeSettings occurs on a line of the file;
// 0 as well when the scan is cancelled while a file larger than one block is read.
USHORT FileHasPattern(PCSZ fullName);
// The same test on a file the read-ahead threads opened, for DosExamineAhead.
USHORT ExamineAhead(HFILE hf);

