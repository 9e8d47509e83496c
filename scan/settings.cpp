/*
 * Defines the one settings record, all zero at program start.
 */
#include "scan/settings.h"

ToolSettings activeSettings;
