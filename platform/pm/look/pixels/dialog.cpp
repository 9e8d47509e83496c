// Dialogs in pixels: the units map by the system font's cell.
#include "platform/pm/dlgunits.h"
#include "platform/pm/look/pixels/pixels.h"

namespace pm::look {

LONG Pixels::unitsToX(LONG units) const { return PixelsX(units, SysMetrics()); }
LONG Pixels::unitsToY(LONG units) const { return PixelsY(units, SysMetrics()); }
LONG Pixels::xToUnits(LONG x) const { return UnitsX(x, SysMetrics()); }
LONG Pixels::yToUnits(LONG y) const { return UnitsY(y, SysMetrics()); }

DialogLayout Pixels::layoutDialog(const DLGTEMPLATE& dialog) const { return PixelLayout(dialog, SysMetrics()); }

}  // namespace pm::look
