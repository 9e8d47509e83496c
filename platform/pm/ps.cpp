// Presentation spaces and the drawing calls of the program-facing API.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/pm/look/look.h"
#include "platform/pm/metrics.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

// Holds the handle and not a Window pointer, so a window destroyed while the space is open is
// noticed at the next drawing call.
struct PresentationSpace {
  HWND hwnd = 0;
};

std::unordered_map<HPS, PresentationSpace>& Spaces() {
  static std::unordered_map<HPS, PresentationSpace> spaces;
  return spaces;
}

// Counts up from 1, because 0 is what a failed open returns.
HPS gNextPs = 1;

HPS OpenPs(HWND hwnd) {
  const HPS hps = gNextPs++;
  Spaces()[hps] = PresentationSpace{hwnd};
  return hps;
}


}  // namespace
}  // namespace pm

using namespace pm;

// The window is marked valid before the program paints, so a change made during the painting marks
// it again and is not lost. The rectangle returned is the whole window, not just the part that
// changed.
HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  MarkInvalid(*w, false);
  if (prclPaint) WinQueryWindowRect(hwnd, prclPaint);
  return OpenPs(hwnd);
}

// A space that is unknown or already ended gives FALSE.
BOOL WinEndPaint(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

HPS WinGetPS(HWND hwnd) { return Find(hwnd) ? OpenPs(hwnd) : 0; }

BOOL WinReleasePS(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

namespace {

// Null both for a space that has ended and for one whose window is gone; the drawing calls fail
// alike on either.
Window* PsWindow(HPS hps) {
  auto it = Spaces().find(hps);
  return it == Spaces().end() ? nullptr : Find(it->second.hwnd);
}

}  // namespace

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  look::Current().fillRect(w->hwnd, *prcl, lColor);
  return TRUE;
}

// A negative length means the text ends at its null character. An empty or inverted rectangle
// draws nothing and returns 0.
SHORT WinDrawText(HPS hps, SHORT cchText, PCSZ pchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                  USHORT rgfCmd) {
  Window* w = PsWindow(hps);
  if (!w || !prcl || !pchText) return 0;
  const std::string_view text(pchText, cchText < 0 ? std::strlen(pchText) : static_cast<size_t>(cchText));
  if (prcl->xRight <= prcl->xLeft || prcl->yTop <= prcl->yBottom) return 0;
  return look::Current().drawText(w->hwnd, text, *prcl, clrFore, clrBack, rgfCmd);
}

// The box stands on y = 0 with the text's width and the system character height. Its points run
// top left, bottom left, top right, bottom right, then where the next text would start; a caller
// with room for 3 gets the first three. Room for 0 succeeds even without an array.
BOOL GpiQueryTextBox(HPS hps, LONG cchString, PCSZ pchString, LONG cptArray, PPOINTL aptlPoints) {
  Window* w = PsWindow(hps);
  if (!w || !pchString || cchString < 0 || cptArray < 0 || (cptArray > 0 && !aptlPoints)) return FALSE;
  const std::string_view text(pchString, static_cast<size_t>(cchString));
  const LONG width = look::Current().textWidth(text, false);
  const LONG height = SysMetrics().charHeight;
  const POINTL box[TXTBOX_COUNT] = {{0, height}, {0, 0}, {width, height}, {width, 0}, {width, 0}};
  std::copy_n(box, std::min<LONG>(cptArray, TXTBOX_COUNT), aptlPoints);
  return TRUE;
}

BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG clrFore, LONG clrBack) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  look::Current().drawBorder(w->hwnd, *prcl, clrFore, clrBack);
  return TRUE;
}
