// The six tools in the order of the menus: what opens each one, what its dialog does and what
// its scan walks all come from its row.
#pragma once

#include "tools/diskstats.h"
#include "tools/fileattr.h"
#include "tools/filedelete.h"
#include "tools/filesearch.h"
#include "tools/toolframe.h"
#include "tools/textsearch.h"
#include "tools/treedelete.h"

// The row of the tool that menu command idCommand opens; null when it opens none.
const TOOLROW* FindTool(USHORT idCommand);
// The walker of the tool whose operation is sOperation; null for any other number.
PFNWALK ToolWalker(SHORT sOperation);

// Start-up values of the active settings and of every tool's saved copy.
void SetDefaultSettings();
