#include "scan/settings.h"

#include <cstring>

#include "resources/kestodlg.h"

ToolSettings activeSettings;
ToolSettings textSearchSettings;
ToolSettings fileSearchSettings;
ToolSettings fileDeleteSettings;
ToolSettings fileAttrSettings;
ToolSettings diskStatsSettings;
ToolSettings treeDeleteSettings;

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

  fileAttrSettings = treeDeleteSettings;
  diskStatsSettings = treeDeleteSettings;
}
