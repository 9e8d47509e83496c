// The scroll column of the cell look: arrows at its ends where it has room for them, a shaded
// track and a one-cell thumb where the view stands.
#pragma once

#include "platform/pm/look/look.h"

namespace pm::look {

// height: the window's, in rows.
void PaintScrollColumn(HWND hwnd, LONG height, const Box& bar, const ScrollBarParts& parts,
                       const Palette& p);

}  // namespace pm::look
