#include "tools/tooltable.h"

#include "tools/diskstats.h"
#include "tools/fileattr.h"
#include "tools/filedelete.h"
#include "tools/filesearch.h"
#include "tools/textsearch.h"
#include "tools/treedelete.h"

const TOOLROW* const toolTable[6] = {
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
