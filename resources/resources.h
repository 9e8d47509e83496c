// The program's resources: icon, menu bar, help tables and dialog templates, bound as module 0
// with WinBindResources at start-up.
#pragma once

#include "platform/pmwin.h"

extern const RESOURCEMODULE kestoResources;
