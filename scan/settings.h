// The settings record of the tools: the open tool's active copy and one saved copy a tool.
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
extern ToolSettings textSearchSettings;
extern ToolSettings fileSearchSettings;
extern ToolSettings fileDeleteSettings;
extern ToolSettings fileAttrSettings;
extern ToolSettings diskStatsSettings;
extern ToolSettings treeDeleteSettings;

// Start-up values of the active record and the six saved copies.
void SetDefaultSettings();
