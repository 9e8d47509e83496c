// The settings record of the tools: the open tool's active copy; each tool keeps its saved
// copy.
#pragma once

#include "platform/doscalls.h"

struct ToolSettings {
  SHORT scope;           // scope radio button id, IDC_SCOPE_CURDIR to IDC_SCOPE_FLOPPYB
  USHORT caseSensitive;
  USHORT systemFiles;
  USHORT hiddenFiles;
  USHORT readOnlyFiles;
  SHORT operation;       // the tool's menu command id (IDM_TEXTSEARCH, ...), 0 for none
  USHORT confirmDelete;
  CHAR fileSpec[81];
  CHAR searchPattern[81];
};

extern ToolSettings activeSettings;
