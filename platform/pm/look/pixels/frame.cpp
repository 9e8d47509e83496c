// Frames in pixels: border, title bar and its buttons; the icon of a minimized frame. The
// desktop is the real one, drawn by others. Coordinates are the painter's: pixels from the
// top-left, y down.
#include <algorithm>

#include "platform/pm/look/pixels/drawing.h"
#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/look/pixels/triangle.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {
namespace {

// The corner zones of a sizing border are marked where they end, across the border.
void CornerNotches(PixelPainter& p, int border, int reach, Pixel colour) {
  const int cx = p.width(), cy = p.height();
  for (int x : {reach, cx - reach - 1}) {
    p.fill(x, 0, 1, border, colour);
    p.fill(x, cy - border, 1, border, colour);
  }
  for (int y : {reach, cy - reach - 1}) {
    p.fill(0, y, border, 1, colour);
    p.fill(cx - border, y, border, 1, colour);
  }
}

void PaintBorder(PixelPainter& p, const FrameLook& f) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  const int b = f.borderWidth, cx = p.width(), cy = p.height();
  if (b == 0) return;
  p.frame(0, 0, cx, cy, c.frame);
  if (b < 3) return;
  if (f.border == Border::Sizing) {
    // A grey band lit on its outer edge, marked where the corners end.
    p.frame(1, 1, cx - 2, cy - 2, c.border, b - 2);
    p.bevel(1, 1, cx - 2, cy - 2, c.light, c.shadow);
    CornerNotches(p, b, b + m.titleBarHeight, c.frame);
  } else {
    p.bevel(1, 1, cx - 2, cy - 2, c.light, c.shadow, b - 2);
  }
  p.frame(b - 1, b - 1, cx - 2 * (b - 1), cy - 2 * (b - 1), c.frame);
}

void PaintButtonFace(PixelPainter& p, const Box& r) {
  const LookColours& c = SysMetrics().colours;
  p.fill(r.x, r.y, r.cx, r.cy, c.dialogBackground);
  p.bevel(r.x, r.y, r.cx, r.cy, c.light, c.shadow, 2);
}

void PaintTitleButtons(PixelPainter& p, const FrameLook& f, const Box& title) {
  const SystemMetrics& m = SysMetrics();
  const Pixel ink = m.colours.windowText;
  const TitleButtons& b = f.buttons;
  const int width = m.titleButtonWidth, mark = std::max(2, title.cy / 4);
  auto face = [&](int x) {
    const Box r{x, title.y, width, title.cy};
    PaintButtonFace(p, r);
    return r;
  };
  if (b.sysMenu >= 0) {
    const Box r = face(b.sysMenu);
    const int barW = width / 2;
    p.fill(r.x + (width - barW) / 2, r.y + r.cy / 2 - 1, barW, 3, ink);
  }
  if (b.minimize >= 0) {
    const Box r = face(b.minimize);
    Triangle(p, r.x + width / 2, r.y + (r.cy - mark) / 2, mark, false, ink);
  }
  if (b.maximize >= 0) {
    const Box r = face(b.maximize);
    const int centre = r.x + width / 2;
    if (f.maximized) {
      Triangle(p, centre, r.y + r.cy / 2 - mark, mark, true, ink);
      Triangle(p, centre, r.y + r.cy / 2 + 1, mark, false, ink);
    } else {
      Triangle(p, centre, r.y + (r.cy - mark) / 2, mark, true, ink);
    }
  }
}

void PaintTitleBar(PixelPainter& p, const FrameLook& f) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  if (!f.titled || f.titleBar.cx <= 0 || f.titleBar.cy <= 0) return;
  // The bottom line of the bar parts it from what lies below.
  Box title = f.titleBar;
  --title.cy;
  p.fill(title.x, title.y + title.cy, title.cx, 1, c.frame);
  p.fill(title.x, title.y, title.cx, title.cy, f.active ? c.activeTitle : c.inactiveTitle);
  PaintTitleButtons(p, f, title);
  const TitleButtons& b = f.buttons;
  const int left = b.sysMenu >= 0 ? b.sysMenu + m.titleButtonWidth : title.x;
  int right = title.x + title.cx;
  if (b.minimize >= 0) right = b.minimize;
  else if (b.maximize >= 0) right = b.maximize;
  const int room = right - left - 2 * m.charWidth;
  if (room <= 0 || f.title.empty()) return;
  const int width = std::min(TextPixels(f.title), room);
  p.text(left + (right - left - width) / 2, CentredLine(title.y, title.cy), f.title,
         f.active ? c.activeTitleText : c.inactiveTitleText, width);
}

// The rows of the icon, its left edge at x and its top at the painter's top.
void PaintIconRows(PixelPainter& p, const ICONTEMPLATE& icon, int x) {
  const Pixel fg = ColourOf(icon.clrForeground);
  const Pixel bg = ColourOf(icon.clrBackground);
  const int width = CellsWide(icon.cx);
  for (int r = 0; r < icon.cy && icon.apszRows; ++r) {
    p.fill(x, CellsHigh(r), width, SysMetrics().charHeight, bg);
    if (icon.apszRows[r]) p.text(x, CellsHigh(r), icon.apszRows[r], fg, width);
  }
}

}  // namespace

void Pixels::paintFrame(HWND hwnd, const FrameLook& f) const {
  PixelPainter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), SysMetrics().colours.dialogBackground);
  PaintBorder(p, f);
  PaintTitleBar(p, f);
}

void Pixels::paintIcon(HWND hwnd, const IconLook& look) const {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, c.desktop);
  if (const ICONTEMPLATE* icon = look.icon) PaintIconRows(p, *icon, (cx - CellsWide(icon->cx)) / 2);
  const int width = std::min(TextPixels(look.title), cx);
  const int x = (cx - width) / 2, y = cy - m.charHeight;
  p.fill(x, y, width, m.charHeight, look.active ? c.iconTitleActive : c.iconTitle);
  p.text(x, y, look.title, c.iconTitleText, width);
}

void Pixels::paintDesktop(HWND) const {}

DesktopKey Pixels::desktopKeyAt(int, int, int) const { return DesktopKey::None; }

// The desktop's work area: the screen less its panels.
Box Pixels::maximizedPlace(int desktopCx, int desktopCy) const {
  const display::PixelRect area = display::CurrentBackend().workArea().intersect({0, 0, desktopCx, desktopCy});
  return {area.x, desktopCy - (area.y + area.cy), area.cx, area.cy};
}

// The title bar lies inside the border, and a sizing border's corners reach along the edges as
// far as it is high.
Box Pixels::titleBar(const FrameShape& f) const {
  if (!f.titled) return {};
  const int b = f.borderWidth, h = SysMetrics().titleBarHeight;
  return {b, f.cy - b - h, f.cx - 2 * b, h};
}
int Pixels::topInset(const FrameShape& f) const {
  return f.borderWidth + (f.titled ? SysMetrics().titleBarHeight : 0);
}
int Pixels::sizingCornerReach(int borderWidth) const { return borderWidth + SysMetrics().titleBarHeight; }
bool Pixels::topEdgeSizes() const { return true; }

display::PixelSurface IconImage(const ICONTEMPLATE& icon) {
  Surface image;
  image.pixels.resize(CellsWide(icon.cx), CellsHigh(icon.cy));
  PixelPainter p(image);
  PaintIconRows(p, icon, 0);
  return image.pixels;
}

}  // namespace pm::look
