// What the control painters share: the colours of the bevelled look (from the system metrics)
// and the placing of a line of text.
#pragma once

#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {

// The light and dark edges of raised and sunken parts, and the outline around them.
inline Pixel BevelLight() { return SysMetrics().colours.light; }
inline Pixel BevelShadow() { return SysMetrics().colours.shadow; }
inline Pixel Outline() { return SysMetrics().colours.frame; }

// The top of a text line centred in a band of the given height starting at top (y down).
int CentredLine(int top, int height);

// The sunken border around the whole window: a bevel, and inside it an outline when thickness
// is 2.
void SunkenBorder(PixelPainter& p, const Palette& palette, int thickness = 2);

// Draws a dotted focus rectangle one pixel around a line of text at (x, y), kept inside the
// window.
void FocusAroundText(PixelPainter& p, int x, int y, int textWidth);

}  // namespace pm::look
