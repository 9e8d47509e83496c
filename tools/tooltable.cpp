/*
 * Finds a tool's row by its command number and fills in the start-up settings. A scan's operation
 * is the same number as the menu command, so ToolWalker goes through FindTool and takes the walker
 * from that row.
 */
#include "tools/tooltable.h"

#include <cstring>

#include "resources/kestodlg.h"

static const TOOLROW* const toolTable[] = {
    &textSearchTool, &fileSearchTool, &fileDeleteTool, &fileAttrTool, &diskStatsTool, &treeDeleteTool,
};

const TOOLROW* FindTool(USHORT idCommand) {
  for (const TOOLROW* row : toolTable) {
    if ((USHORT)row->operation == idCommand) return row;
  }
  return nullptr;
}

PFNWALK ToolWalker(SHORT sOperation) {
  const TOOLROW* row = FindTool((USHORT)sOperation);
  return row ? row->pfnWalk : nullptr;
}

void SetDefaultSettings() {
  strcpy(activeSettings.fileSpec, "*.*");
  activeSettings.scope = IDC_SCOPE_CHILDREN;
  activeSettings.systemFiles = 0;
  activeSettings.hiddenFiles = 0;
  activeSettings.readOnlyFiles = 0;
  activeSettings.caseSensitive = 1;
  activeSettings.confirmDelete = 1;
  activeSettings.searchPattern[0] = '\0';

  fileDeleteSettings = activeSettings;
  fileSearchSettings = activeSettings;
  textSearchSettings = activeSettings;
  treeDeleteSettings = activeSettings;

  treeDeleteSettings.systemFiles = 1;
  treeDeleteSettings.hiddenFiles = 1;
  treeDeleteSettings.readOnlyFiles = 1;
  treeDeleteSettings.confirmDelete = 1;

  // Must follow the changes above: both copies start with the three file flags at 1, while
  // activeSettings keeps them at 0.
  fileAttrSettings = treeDeleteSettings;
  diskStatsSettings = treeDeleteSettings;
}
