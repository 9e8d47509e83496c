// Presentation spaces and the drawing calls of the program-facing API.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"

namespace pm {
namespace {

// Holds the handle rather than a Window pointer, so a space that outlives its window finds nothing
// instead of a dangling pointer.
struct PresentationSpace {
  HWND hwnd = 0;
};

std::unordered_map<HPS, PresentationSpace>& Spaces() {
  static std::unordered_map<HPS, PresentationSpace> spaces;
  return spaces;
}

// Starts at 1 because 0 is the failure value of the calls that open a space.
HPS gNextPs = 1;

HPS OpenPs(HWND hwnd) {
  const HPS hps = gNextPs++;
  Spaces()[hps] = PresentationSpace{hwnd};
  return hps;
}


}  // namespace
}  // namespace pm

using namespace pm;

// The window is marked before the program draws, so an invalidation made while painting is not
// wiped out at the end. The rectangle handed back is the whole window, not just the changed part.
// The space stays in the table until WinEndPaint or WinReleasePS.
HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  MarkInvalid(*w, false);
  if (prclPaint) WinQueryWindowRect(hwnd, prclPaint);
  return OpenPs(hwnd);
}

// FALSE for an unknown handle, so ending the same space twice fails the second time.
BOOL WinEndPaint(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

// Unlike WinBeginPaint, leaves the window's invalid mark alone.
HPS WinGetPS(HWND hwnd) { return Find(hwnd) ? OpenPs(hwnd) : 0; }

BOOL WinReleasePS(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

namespace {

// Null for an unknown space as well as for a window that is gone; the drawing calls check it
// before anything else.
Window* PsWindow(HPS hps) {
  auto it = Spaces().find(hps);
  return it == Spaces().end() ? nullptr : Find(it->second.hwnd);
}

// API rectangles count y from the bottom and the painter from the top: in a window 100 high, yTop
// 30 starts at 70.
void FillPixels(const Window& w, const RECTL& r, LONG color) {
  PixelPainter p(w.hwnd);
  p.fill(r.xLeft, w.cy - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom, ColourOf(color));
}

// WinDrawText has already ruled out empty rectangles. The result is in whole characters, the
// pixels used divided by the cell width and rounded down.
SHORT DrawTextPixels(const Window& w, std::string_view text, const RECTL& r, LONG fore, LONG back, USHORT flags) {
  PixelPainter p(w.hwnd);
  const int width = r.xRight - r.xLeft, top = w.cy - r.yTop, height = r.yTop - r.yBottom;
  if (flags & DT_ERASERECT) p.fill(r.xLeft, top, width, height, ColourOf(back));
  const bool mnemonic = (flags & DT_MNEMONIC) != 0;
  // Capped at the width, so text too long for the rectangle starts at its left edge instead of
  // left of it. In a width of 100, 60 pixels of text are centred with 20 on each side.
  const int used = std::min(TextPixels(text, mnemonic), width);
  int x = r.xLeft;
  if (flags & DT_CENTER) x += (width - used) / 2;
  else if (flags & DT_RIGHT) x += width - used;
  const int y = flags & DT_VCENTER ? top + (height - SysMetrics().charHeight) / 2 : top;
  // Painted even without DT_ERASERECT, because the painter's text brings no background of its own.
  p.fill(x, y, used, SysMetrics().charHeight, ColourOf(back));
  return static_cast<SHORT>(p.text(x, y, text, ColourOf(fore), width - (x - r.xLeft), mnemonic) /
                            SysMetrics().charWidth);
}

}  // namespace

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  if (InPixels()) {
    FillPixels(*w, *prcl, lColor);
    return TRUE;
  }
  Painter p(w->hwnd);
  const auto bg = static_cast<uint8_t>(DisplayColor(lColor));
  const int top = p.height() - prcl->yTop, rows = prcl->yTop - prcl->yBottom;
  p.fill(prcl->xLeft, top, prcl->xRight - prcl->xLeft, rows, 0, bg);
  return TRUE;
}

SHORT WinDrawText(HPS hps, SHORT cchText, PCSZ pchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                  USHORT rgfCmd) {
  Window* w = PsWindow(hps);
  if (!w || !prcl || !pchText) return 0;
  // A negative count means the text ends at its null character.
  const std::string_view text(pchText, cchText < 0 ? std::strlen(pchText) : static_cast<size_t>(cchText));
  // Both renditions rely on a positive width and height from here on.
  if (prcl->xRight <= prcl->xLeft || prcl->yTop <= prcl->yBottom) return 0;
  if (InPixels()) return DrawTextPixels(*w, text, *prcl, clrFore, clrBack, rgfCmd);
  Painter p(w->hwnd);
  const auto fg = static_cast<uint8_t>(DisplayColor(clrFore));
  const auto bg = static_cast<uint8_t>(DisplayColor(clrBack));
  const int width = prcl->xRight - prcl->xLeft;
  if (rgfCmd & DT_ERASERECT) {
    p.fill(prcl->xLeft, p.height() - prcl->yTop, width, prcl->yTop - prcl->yBottom, fg, bg);
  }
  int row = p.height() - prcl->yTop;
  // Picks the middle row, the lower one of two. With yTop 6 and yBottom 3, (6 + 3 + 1) / 2 is 5,
  // the second of the three rows.
  if (rgfCmd & DT_VCENTER) row = p.height() - (prcl->yTop + prcl->yBottom + 1) / 2;
  const bool mnemonic = (rgfCmd & DT_MNEMONIC) != 0;
  const int cells = std::min(TextCells(text, mnemonic), width);
  int x = prcl->xLeft;
  if (rgfCmd & DT_CENTER) x += (width - cells) / 2;
  else if (rgfCmd & DT_RIGHT) x += width - cells;
  // The room left shrinks by the shift for alignment, so the text cannot run past xRight.
  return static_cast<SHORT>(p.text(x, row, text, fg, bg, width - (x - prcl->xLeft), mnemonic));
}

// A count of 0 is accepted even without an array. '~' is measured as an ordinary character.
BOOL GpiQueryTextBox(HPS hps, LONG cchString, PCSZ pchString, LONG cptArray, PPOINTL aptlPoints) {
  Window* w = PsWindow(hps);
  if (!w || !pchString || cchString < 0 || cptArray < 0 || (cptArray > 0 && !aptlPoints)) return FALSE;
  const std::string_view text(pchString, static_cast<size_t>(cchString));
  const bool pixels = InPixels();
  const LONG width = pixels ? TextPixels(text) : TextCells(text);
  const LONG height = pixels ? SysMetrics().charHeight : 1;
  // Top left, bottom left, top right, bottom right, then the point where the next text would
  // start; y goes up from 0 at the bottom.
  const POINTL box[TXTBOX_COUNT] = {{0, height}, {0, 0}, {width, height}, {width, 0}, {width, 0}};
  // A short array gets the first points only, and entries beyond the fifth are left untouched.
  std::copy_n(box, std::min<LONG>(cptArray, TXTBOX_COUNT), aptlPoints);
  return TRUE;
}

// In pixels only the frame is drawn and clrBack has no effect; in cells the box takes both
// colours.
BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG clrFore, LONG clrBack) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  if (InPixels()) {
    PixelPainter p(w->hwnd);
    p.frame(prcl->xLeft, w->cy - prcl->yTop, prcl->xRight - prcl->xLeft, prcl->yTop - prcl->yBottom,
            ColourOf(clrFore));
    return TRUE;
  }
  Painter p(w->hwnd);
  p.box(prcl->xLeft, p.height() - prcl->yTop, prcl->xRight - prcl->xLeft, prcl->yTop - prcl->yBottom,
        static_cast<uint8_t>(DisplayColor(clrFore)), static_cast<uint8_t>(DisplayColor(clrBack)));
  return TRUE;
}
