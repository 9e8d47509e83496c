// Dialogs in cells: four units a column, eight a row.
#include "platform/pm/dlgunits.h"
#include "platform/pm/look/cells/cells.h"

namespace pm::look {

LONG Cells::unitsToX(LONG units) const { return UnitsToColumns(units); }
LONG Cells::unitsToY(LONG units) const { return UnitsToRows(units); }
LONG Cells::xToUnits(LONG x) const { return x * 4; }
LONG Cells::yToUnits(LONG y) const { return y * 8; }

DialogLayout Cells::layoutDialog(const DLGTEMPLATE& dialog) const { return CellLayout(dialog); }

}  // namespace pm::look
