// The pixel look of frames: border, title bar and its buttons; the icon of a minimized frame;
// the desktop. Coordinates here are the painter's: pixels from the top-left, y down.
#include <algorithm>
#include <string>

#include "platform/pm/frame.h"
#include "platform/pm/frametrack.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"

namespace pm {
namespace {

using display::Pixel;

// A frame-coordinate rectangle (y up) in the painter's coordinates (y down).
struct Box {
  // The top left corner and the size, unlike Rect, which holds two corners.
  int x, y, cx, cy;
};
// In a window 300 high, a bar from y0 = 270 to y1 = 296 gets top 300 - 296 = 4 and height 26.
Box TopDown(const Window& w, const Rect& r) { return {r.x0, w.cy - r.y1, r.x1 - r.x0, r.y1 - r.y0}; }

// The corner zones of a sizing border are marked where they end, across the border.
void CornerNotches(PixelPainter& p, const Window& w, int border, int reach, Pixel colour) {
  // The extra 1 makes the far notch mirror the near one: with cx 200 and reach 20 they stand at 20
  // and 179, each with 20 pixels outside it.
  for (int x : {reach, w.cx - reach - 1}) {
    p.fill(x, 0, 1, border, colour);
    p.fill(x, w.cy - border, 1, border, colour);
  }
  for (int y : {reach, w.cy - reach - 1}) {
    p.fill(0, y, border, 1, colour);
    p.fill(w.cx - border, y, border, 1, colour);
  }
}

// Drawn from the outside in: an outer line, a band, an inner line. With b = 4 the lines lie at
// pixels 0 and 3 and the band fills 1 and 2.
void PaintBorder(PixelPainter& p, const Window& w) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  const int b = BorderWidth(w);
  if (b == 0) return;
  p.frame(0, 0, w.cx, w.cy, c.frame);
  // Under 3 pixels there is no room for a band between two lines, so the outer line is the whole
  // border.
  if (b < 3) return;
  const ULONG flags = w.frame->createFlags;
  if (flags & FCF_SIZEBORDER) {
    // A grey band lit on its outer edge, marked where the corners end.
    p.frame(1, 1, w.cx - 2, w.cy - 2, c.border, b - 2);
    p.bevel(1, 1, w.cx - 2, w.cy - 2, c.light, c.shadow);
    CornerNotches(p, w, b, b + m.titleBarHeight, c.frame);
  } else {
    p.bevel(1, 1, w.cx - 2, w.cy - 2, c.light, c.shadow, b - 2);
  }
  p.frame(b - 1, b - 1, w.cx - 2 * (b - 1), w.cy - 2 * (b - 1), c.frame);
}

// A triangle of the given height pointing up or down, its apex on the centre line x.
void Triangle(PixelPainter& p, int x, int y, int height, bool up, Pixel colour) {
  for (int i = 0; i < height; ++i) {
    // Rows are 1, 3, 5 and so on pixels wide, so a height of 3 gives a base of 5; pointing down
    // takes the same rows in reverse.
    const int half = up ? i : height - 1 - i;
    p.fill(x - half, y + i, 2 * half + 1, 1, colour);
  }
}

void PaintButtonFace(PixelPainter& p, const Box& r) {
  const LookColours& c = SysMetrics().colours;
  p.fill(r.x, r.y, r.cx, r.cy, c.dialogBackground);
  p.bevel(r.x, r.y, r.cx, r.cy, c.light, c.shadow, 2);
}

// The button positions count from the frame's left edge, as the painter's x does, so they need no
// conversion; only the vertical extent comes from the title box.
void PaintTitleButtons(PixelPainter& p, const Window& w, const Box& title) {
  const SystemMetrics& m = SysMetrics();
  const Pixel ink = m.colours.windowText;
  const TitleButtons b = TitleButtonsOf(w);
  // The triangles are a quarter of the bar's height, but at least 2 pixels, so that they still
  // show a direction in a low bar.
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
    if (w.frame->maximized) {
      // A maximized frame shows a pair of triangles for restore. The upper one ends just above the
      // middle row and the lower one starts just below it, which leaves one row free between them.
      Triangle(p, centre, r.y + r.cy / 2 - mark, mark, true, ink);
      Triangle(p, centre, r.y + r.cy / 2 + 1, mark, false, ink);
    } else {
      Triangle(p, centre, r.y + (r.cy - mark) / 2, mark, true, ink);
    }
  }
}

void PaintTitleBar(PixelPainter& p, const Window& w) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  const Rect bar = TitleBarRect(w);
  if (bar.empty()) return;
  // The bottom line of the bar parts it from what lies below.
  Box title = TopDown(w, bar);
  // Taken off the height first, so that the fill and the button faces below stay clear of the
  // parting line.
  --title.cy;
  p.fill(title.x, title.y + title.cy, title.cx, 1, c.frame);
  const bool active = S().active == w.hwnd;
  p.fill(title.x, title.y, title.cx, title.cy, active ? c.activeTitle : c.inactiveTitle);
  PaintTitleButtons(p, w, title);
  const TitleButtons b = TitleButtonsOf(w);
  const int left = b.sysMenu >= 0 ? b.sysMenu + m.titleButtonWidth : title.x;
  int right = title.x + title.cx;
  // Minimize stands left of maximize when both are there, so it is the one that limits the text.
  if (b.minimize >= 0) right = b.minimize;
  else if (b.maximize >= 0) right = b.maximize;
  const std::string text = KeyboardTrackedFrame() == w.hwnd ? kTrackingTitle : w.text;
  // One character's width stays free on each side. With left 20, right 180 and charWidth 8 the
  // room is 144; a text of 100 starts at 20 + (160 - 100) / 2 = 50, and a longer one is cut to 144
  // and starts at 28.
  const int room = right - left - 2 * m.charWidth;
  if (room <= 0 || text.empty()) return;
  const int width = std::min(TextPixels(text), room);
  p.text(left + (right - left - width) / 2, title.y + (title.cy - m.charHeight) / 2, text,
         active ? c.activeTitleText : c.inactiveTitleText, width);
}

}  // namespace

// The background goes first, since border and title bar are painted over it.
void PaintFramePixels(Window& w) {
  PixelPainter p(w.hwnd);
  p.fill(0, 0, w.cx, w.cy, SysMetrics().colours.dialogBackground);
  PaintBorder(p, w);
  PaintTitleBar(p, w);
}

void PaintIconRows(PixelPainter& p, const ICONTEMPLATE& icon, int x) {
  const Pixel fg = ColourOf(icon.clrForeground);
  const Pixel bg = ColourOf(icon.clrBackground);
  const int width = CellsWide(icon.cx);
  // An icon without row texts paints nothing; a single null row still gets its background.
  for (int r = 0; r < icon.cy && icon.apszRows; ++r) {
    p.fill(x, CellsHigh(r), width, SysMetrics().charHeight, bg);
    if (icon.apszRows[r]) p.text(x, CellsHigh(r), icon.apszRows[r], fg, width);
  }
}

// Paints into a surface of its own with the routine the desktop icons use, so both show the same
// picture.
display::PixelSurface IconImage(const ICONTEMPLATE& icon) {
  Surface image;
  image.pixels.resize(CellsWide(icon.cx), CellsHigh(icon.cy));
  PixelPainter p(image);
  PaintIconRows(p, icon, 0);
  return image.pixels;
}

// Relies on the height set by LayoutIcons: the icon's rows from the top, then one row for the
// title at the bottom.
void PaintIconPixels(Window& w) {
  const SystemMetrics& m = SysMetrics();
  const LookColours& c = m.colours;
  PixelPainter p(w.hwnd);
  p.fill(0, 0, w.cx, w.cy, c.desktop);
  if (const ICONTEMPLATE* icon = w.frame->icon) PaintIconRows(p, *icon, (w.cx - CellsWide(icon->cx)) / 2);
  // A title wider than the slot is cut to it and starts at 0; a shorter one is centred, and its
  // background covers only the text's width.
  const int width = std::min(TextPixels(w.text), w.cx);
  const int x = (w.cx - width) / 2, y = w.cy - m.charHeight;
  p.fill(x, y, width, m.charHeight, S().active == w.hwnd ? c.iconTitleActive : c.iconTitle);
  p.text(x, y, w.text, c.iconTitleText, width);
}

}  // namespace pm
