// Dialog units in pixels: a quarter of the system font's character
// width and an eighth of its height.
#include "platform/pm/dlgunits.h"

namespace pm {
namespace {

// Rounds down for negative a too, where plain division would round towards zero: -5 by 4 gives -(8
// / 4) = -2. b must be positive.
LONG FloorDiv(LONG a, LONG b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

LONG PixelsX(LONG units, const SystemMetrics& m) { return FloorDiv(units * m.charWidth, 4); }
LONG PixelsY(LONG units, const SystemMetrics& m) { return FloorDiv(units * m.charHeight, 8); }
LONG UnitsX(LONG x, const SystemMetrics& m) { return FloorDiv(x * 4, m.charWidth); }
LONG UnitsY(LONG y, const SystemMetrics& m) { return FloorDiv(y * 8, m.charHeight); }

DialogLayout PixelLayout(const DLGTEMPLATE& dialog, const SystemMetrics& m) {
  const int border = m.dialogBorder;
  DialogLayout layout;
  layout.cx = static_cast<int>(PixelsX(dialog.cx, m)) + 2 * border;
  layout.cy = static_cast<int>(PixelsY(dialog.cy, m)) + 2 * border + m.titleBarHeight;
  const int n = dialog.pControls ? dialog.cControls : 0;
  for (int i = 0; i < n; ++i) {
    const DLGCONTROL& c = dialog.pControls[i];
    // Both edges are converted, not the size, so touching controls still touch. With charWidth 6,
    // x = 1 and cx = 1 give edges 1 and 3, and a neighbour at 2 starts at 3.
    const int x0 = static_cast<int>(PixelsX(c.x, m)), x1 = static_cast<int>(PixelsX(c.x + c.cx, m));
    const int y0 = static_cast<int>(PixelsY(c.y, m)), y1 = static_cast<int>(PixelsY(c.y + c.cy, m));
    // The title bar adds to the height only, since y counts up from the bottom.
    layout.controls.push_back({border + x0, border + y0, x1 - x0, y1 - y0});
  }
  return layout;
}

}  // namespace pm
