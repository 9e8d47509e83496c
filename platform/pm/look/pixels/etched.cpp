/*
 * A shadow row directly above a light one makes the line look engraved.
 */
#include "platform/pm/look/pixels/etched.h"

#include "platform/pm/look/pixels/drawing.h"

namespace pm::look {

void EtchedLine(PixelPainter& p, int x, int y, int cx) {
  p.fill(x, y, cx, 1, BevelShadow());
  p.fill(x, y + 1, cx, 1, BevelLight());
}

}  // namespace pm::look
