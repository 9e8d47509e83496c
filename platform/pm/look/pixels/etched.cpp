#include "platform/pm/look/pixels/etched.h"

#include "platform/pm/metrics.h"

namespace pm::look {

void EtchedLine(PixelPainter& p, int x, int y, int cx) {
  const LookColours& c = SysMetrics().colours;
  p.fill(x, y, cx, 1, c.shadow);
  p.fill(x, y + 1, cx, 1, c.light);
}

}  // namespace pm::look
