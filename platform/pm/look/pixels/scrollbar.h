// The scroll bar of the pixel look, for every part that scrolls: a dividing line at its left,
// a raised arrow button at each end, the trough between them in the scroll-trough colour, and
// a raised thumb sized by the part that shows.
#pragma once

#include "platform/pm/look/look.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {

void PaintScrollBar(PixelPainter& p, const Box& bar, const ScrollBarParts& parts,
                    const ScrollBarLook& look);

}  // namespace pm::look
