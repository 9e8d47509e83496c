// The help initialisation record of the main window's help instance.
#pragma once

#include "platform/helpmgr.h"

// Fills the record: help table 1 of the program, the window title and the help library that
// lies beside the program file.
VOID FillHelpInit(PHELPINIT phinit);
// The help library of a program file: its three-letter extension replaced by "hlp", or ".hlp"
// appended when the file name has none. Empty when the result does not fit in cbName bytes.
VOID MakeHelpLibraryName(PCSZ pszProgram, PSZ pszName, USHORT cbName);
