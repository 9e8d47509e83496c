// Static texts, group boxes and icons in cells.
#include <string>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/look/spans.h"

namespace pm::look {
namespace {

// Flags of the style that WinDrawText takes as they are.
constexpr ULONG kDrawFlags = DT_CENTER | DT_RIGHT | DT_MNEMONIC;

void FillAll(const Canvas& c, LONG color) {
  RECTL all = WindowRect(c.hwnd);
  WinFillRect(c.hps, &all, color);
}

}  // namespace

void CellsLook::PaintStaticText(const Canvas& c, const StaticLook& look,
                                const Palette& palette) const {
  FillAll(c, palette.dialog);
  const RECTL rcl = WindowRect(c.hwnd);
  LONG row = rcl.yTop - 1;
  if ((look.style & DT_VCENTER) != 0) row = (rcl.yTop + rcl.yBottom) / 2;
  DrawRowText(c.hps, look.text, rcl.xLeft, rcl.xRight, row, look.enabled ? look.fore : palette.dimmed,
              palette.dialog, static_cast<USHORT>(look.style & kDrawFlags));
}

// The frame and title keep their colour while disabled.
void CellsLook::PaintGroupBox(const Canvas& c, const GroupLook& look,
                              const Palette& palette) const {
  const RECTL rcl = WindowRect(c.hwnd);
  EachSpanAround(rcl, look.items, [&c, &palette](LONG x0, LONG x1, LONG y) {
    FillRow(c.hps, x0, x1, y, palette.dialog);
  });
  RECTL frame = rcl;
  WinDrawBorder(c.hps, &frame, look.fore, palette.dialog);
  if (look.title.empty()) return;
  DrawRowText(c.hps, " " + std::string(look.title) + " ", rcl.xLeft + 1, rcl.xRight - 1,
              rcl.yTop - 1, look.fore, palette.dialog, DT_LEFT);
}

void CellsLook::PaintIcon(const Canvas& c, const ICONTEMPLATE* icon,
                          const Palette& palette) const {
  FillAll(c, palette.dialog);
  if (icon == nullptr || icon->apszRows == nullptr) return;
  const RECTL rcl = WindowRect(c.hwnd);
  for (USHORT r = 0; r < icon->cy; ++r) {
    const LONG y = rcl.yTop - 1 - r;
    if (y < rcl.yBottom) break;
    const char* row = icon->apszRows[r];
    if (row == nullptr) continue;
    DrawRowText(c.hps, row, rcl.xLeft, rcl.xLeft + icon->cx, y, icon->clrForeground,
                icon->clrBackground, DT_LEFT);
  }
}

}  // namespace pm::look
