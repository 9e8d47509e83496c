// Static texts, group boxes and icons in cells.
#include <string>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/look/spans.h"

namespace pm::look {
namespace {

// Flags of the style that the text drawing takes as they are.
constexpr ULONG kDrawFlags = DT_CENTER | DT_RIGHT | DT_MNEMONIC;

}  // namespace

void Cells::paintStaticText(HWND hwnd, const StaticLook& look, const Palette& palette) const {
  FillWindow(hwnd, palette.dialog);
  const RECTL rcl = WindowRect(hwnd);
  // yTop lies just past the top row, hence the 1 less. DT_VCENTER takes the middle instead: row 2
  // in a window from 0 to 5.
  LONG row = rcl.yTop - 1;
  if ((look.style & DT_VCENTER) != 0) row = (rcl.yTop + rcl.yBottom) / 2;
  const LONG fore = look.enabled ? look.fore : palette.dimmed;
  DrawRowText(hwnd, look.text, rcl.xLeft, rcl.xRight, row, fore, palette.dialog,
              static_cast<USHORT>(look.style & kDrawFlags));
}

// The frame and title keep their colour while disabled.
void Cells::paintGroupBox(HWND hwnd, const GroupLook& look, const Palette& palette) const {
  const RECTL rcl = WindowRect(hwnd);
  // Fills only the spans handed back for look.items, rather than clearing the whole window as the
  // other painters here do.
  EachSpanAround(rcl, look.items, [hwnd, &palette](LONG x0, LONG x1, LONG y) {
    FillRow(hwnd, x0, x1, y, palette.dialog);
  });
  RECTL frame = rcl;
  // The frame comes before the title, which overwrites part of the top line; its blanks keep it
  // off the line, and the limits one cell in spare the corners.
  drawBorder(hwnd, frame, look.fore, palette.dialog);
  if (look.title.empty()) return;
  DrawRowText(hwnd, " " + std::string(look.title) + " ", rcl.xLeft + 1, rcl.xRight - 1,
              rcl.yTop - 1, look.fore, palette.dialog, DT_LEFT);
}

void Cells::paintStaticIcon(HWND hwnd, const ICONTEMPLATE* icon, const Palette& palette) const {
  // Cleared before the checks, so a missing icon leaves a plain background.
  FillWindow(hwnd, palette.dialog);
  if (icon == nullptr || icon->apszRows == nullptr) return;
  const RECTL rcl = WindowRect(hwnd);
  for (USHORT r = 0; r < icon->cy; ++r) {
    const LONG y = rcl.yTop - 1 - r;
    // Rows go downwards, so once one falls below the window the rest would too.
    if (y < rcl.yBottom) break;
    const char* row = icon->apszRows[r];
    // A null row still uses up its line, and those after it keep their places.
    if (row == nullptr) continue;
    DrawRowText(hwnd, row, rcl.xLeft, rcl.xLeft + icon->cx, y, icon->clrForeground,
                icon->clrBackground, DT_LEFT);
  }
}

}  // namespace pm::look
