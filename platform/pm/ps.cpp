// Presentation spaces and the drawing calls of the program-facing API.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/pm/paint.h"

namespace pm {
namespace {

struct PresentationSpace {
  HWND hwnd = 0;
};

std::unordered_map<HPS, PresentationSpace>& Spaces() {
  static std::unordered_map<HPS, PresentationSpace> spaces;
  return spaces;
}

HPS gNextPs = 1;

HPS OpenPs(HWND hwnd) {
  const HPS hps = gNextPs++;
  Spaces()[hps] = PresentationSpace{hwnd};
  return hps;
}


}  // namespace
}  // namespace pm

using namespace pm;

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  MarkInvalid(*w, false);
  if (prclPaint) *prclPaint = RECTL{0, 0, w->cx, w->cy};
  return OpenPs(hwnd);
}

BOOL WinEndPaint(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

HPS WinGetPS(HWND hwnd) { return Find(hwnd) ? OpenPs(hwnd) : 0; }

BOOL WinReleasePS(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

namespace {

Window* PsWindow(HPS hps) {
  auto it = Spaces().find(hps);
  return it == Spaces().end() ? nullptr : Find(it->second.hwnd);
}

}  // namespace

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  Painter p(w->hwnd);
  const auto bg = static_cast<uint8_t>(DisplayColor(lColor));
  const int top = w->cy - prcl->yTop, rows = prcl->yTop - prcl->yBottom;
  p.fill(prcl->xLeft, top, prcl->xRight - prcl->xLeft, rows, 0, bg);
  return TRUE;
}

SHORT WinDrawText(HPS hps, SHORT cchText, PCSZ pchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                  USHORT rgfCmd) {
  Window* w = PsWindow(hps);
  if (!w || !prcl || !pchText) return 0;
  const std::string_view text(pchText, cchText < 0 ? std::strlen(pchText) : static_cast<size_t>(cchText));
  Painter p(w->hwnd);
  const auto fg = static_cast<uint8_t>(DisplayColor(clrFore));
  const auto bg = static_cast<uint8_t>(DisplayColor(clrBack));
  const int width = prcl->xRight - prcl->xLeft;
  if (width <= 0 || prcl->yTop <= prcl->yBottom) return 0;
  if (rgfCmd & DT_ERASERECT) {
    p.fill(prcl->xLeft, w->cy - prcl->yTop, width, prcl->yTop - prcl->yBottom, fg, bg);
  }
  int row = w->cy - prcl->yTop;
  if (rgfCmd & DT_VCENTER) row = w->cy - (prcl->yTop + prcl->yBottom + 1) / 2;
  const bool mnemonic = (rgfCmd & DT_MNEMONIC) != 0;
  const int cells = std::min(TextCells(text, mnemonic), width);
  int x = prcl->xLeft;
  if (rgfCmd & DT_CENTER) x += (width - cells) / 2;
  else if (rgfCmd & DT_RIGHT) x += width - cells;
  return static_cast<SHORT>(p.text(x, row, text, fg, bg, width - (x - prcl->xLeft), mnemonic));
}

BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG clrFore, LONG clrBack) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  Painter p(w->hwnd);
  p.box(prcl->xLeft, w->cy - prcl->yTop, prcl->xRight - prcl->xLeft, prcl->yTop - prcl->yBottom,
        static_cast<uint8_t>(DisplayColor(clrFore)), static_cast<uint8_t>(DisplayColor(clrBack)));
  return TRUE;
}
