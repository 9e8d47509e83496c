// Static texts, group boxes and icons. They keep no state of their own: text, style and colour
// live in the window record.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/controls/pixellook.h"
#include "platform/pm/controls/static_paint.h"

namespace pm::controls {
namespace {

constexpr ULONG kKindMask = 0x00FF;
// Flags of the style that WinDrawText takes as they are.
constexpr ULONG kDrawFlags = DT_CENTER | DT_RIGHT | DT_MNEMONIC;

// The colour of the text: greyed while the control is disabled.
LONG TextColor(HWND hwnd, HPS hps, const Palette& palette) {
  return IsEnabled(hwnd) ? ForegroundColor(hwnd, hps, palette.text) : palette.dimmed;
}

void PaintText(HWND hwnd, HPS hps, const RECTL& rcl, const Palette& palette) {
  const std::string text = RecordText(hwnd);
  const LONG fore = TextColor(hwnd, hps, palette);
  const ULONG style = Style(hwnd);
  LONG row = rcl.yTop - 1;
  if ((style & DT_VCENTER) != 0) row = (rcl.yTop + rcl.yBottom) / 2;
  DrawRowText(hps, text, rcl.xLeft, rcl.xRight, row, fore, palette.dialog,
              static_cast<USHORT>(style & kDrawFlags));
}

// The rectangles, in hwnd's coordinates, of the visible siblings beneath it.
std::vector<RECTL> ItemsBeneath(HWND hwnd) {
  SWP self{};
  WinQueryWindowPos(hwnd, &self);
  std::vector<RECTL> items;
  for (HWND below = WinQueryWindow(hwnd, QW_NEXT, FALSE); below != NULLHANDLE;
       below = WinQueryWindow(below, QW_NEXT, FALSE)) {
    SWP swp{};
    if (!WinIsWindowVisible(below) || !WinQueryWindowPos(below, &swp)) continue;
    const LONG x = swp.x - self.x;
    const LONG y = swp.y - self.y;
    items.push_back(RECTL{x, y, x + swp.cx, y + swp.cy});
  }
  return items;
}

// Fills the rectangle except where the items of the group stand: they paint themselves, and
// the group box is above them.
void FillAroundItems(HPS hps, const RECTL& rcl, const std::vector<RECTL>& items, LONG color) {
  EachSpanAround(rcl, items,
                 [hps, color](LONG x0, LONG x1, LONG y) { FillRow(hps, x0, x1, y, color); });
}

void PaintGroupBox(HWND hwnd, HPS hps, const RECTL& rcl, const Palette& palette) {
  FillAroundItems(hps, rcl, ItemsBeneath(hwnd), palette.dialog);
  RECTL frame = rcl;
  WinDrawBorder(hps, &frame, ForegroundColor(hwnd, hps, palette.text), palette.dialog);
  const std::string title = RecordText(hwnd);
  if (title.empty()) return;
  DrawRowText(hps, " " + title + " ", rcl.xLeft + 1, rcl.xRight - 1, rcl.yTop - 1,
              ForegroundColor(hwnd, hps, palette.text), palette.dialog, DT_LEFT);
}

// "#n" names icon resource n.
const ICONTEMPLATE* LoadIcon(const std::string& name) {
  if (name.size() < 2 || name[0] != '#') return nullptr;
  ULONG id = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9' || id > 0xFFFF) return nullptr;
    id = id * 10 + static_cast<ULONG>(name[i] - '0');
  }
  if (id > 0xFFFF) return nullptr;
  ULONG cb = 0;
  const void* data = WinLoadResource(NULLHANDLE, RT_POINTER, static_cast<USHORT>(id), &cb);
  if (data == nullptr || cb < sizeof(ICONTEMPLATE)) return nullptr;
  return static_cast<const ICONTEMPLATE*>(data);
}

void PaintIcon(HWND hwnd, HPS hps, const RECTL& rcl) {
  const ICONTEMPLATE* icon = LoadIcon(RecordText(hwnd));
  if (icon == nullptr || icon->apszRows == nullptr) return;
  for (USHORT r = 0; r < icon->cy; ++r) {
    const LONG y = rcl.yTop - 1 - r;
    if (y < rcl.yBottom) break;
    const char* row = icon->apszRows[r];
    if (row == nullptr) continue;
    DrawRowText(hps, row, rcl.xLeft, rcl.xLeft + icon->cx, y, icon->clrForeground,
                icon->clrBackground, DT_LEFT);
  }
}

void PaintCells(HWND hwnd, HPS hps, const Palette& palette) {
  const RECTL rcl = ClientRect(hwnd);
  if ((Style(hwnd) & kKindMask) != SS_GROUPBOX) {
    RECTL all = rcl;
    WinFillRect(hps, &all, palette.dialog);
  }
  switch (Style(hwnd) & kKindMask) {
    case SS_GROUPBOX: PaintGroupBox(hwnd, hps, rcl, palette); break;
    case SS_ICON: PaintIcon(hwnd, hps, rcl); break;
    default: PaintText(hwnd, hps, rcl, palette); break;
  }
}

void PaintPixels(HWND hwnd, HPS hps, const Palette& palette) {
  switch (Style(hwnd) & kKindMask) {
    case SS_GROUPBOX:
      PaintGroupBoxPixels(hwnd, RecordText(hwnd), TextColor(hwnd, hps, palette), palette,
                          ItemsBeneath(hwnd));
      break;
    case SS_ICON:
      PaintIconPixels(hwnd, LoadIcon(RecordText(hwnd)), palette);
      break;
    default:
      PaintTextPixels(hwnd, RecordText(hwnd), TextColor(hwnd, hps, palette), palette);
      break;
  }
}

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const Palette palette = QueryPalette(hps);
  if (InPixels())
    PaintPixels(hwnd, hps, palette);
  else
    PaintCells(hwnd, hps, palette);
  WinEndPaint(hps);
}

bool Holds(const SWP& swp, LONG x, LONG y) {
  return x >= swp.x && x < swp.x + swp.cx && y >= swp.y && y < swp.y + swp.cy;
}

// Statics take no mouse input: it goes on to the sibling beneath, such as an item inside a
// group box, which stands above its items in the z-order.
MRESULT PassMouseOn(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  SWP self{};
  WinQueryWindowPos(hwnd, &self);
  const Point p = DecodePoint(mp1);
  const LONG x = self.x + p.x;
  const LONG y = self.y + p.y;
  for (HWND below = WinQueryWindow(hwnd, QW_NEXT, FALSE); below != NULLHANDLE;
       below = WinQueryWindow(below, QW_NEXT, FALSE)) {
    SWP swp{};
    if (!WinIsWindowVisible(below) || !WinQueryWindowPos(below, &swp) || !Holds(swp, x, y)) continue;
    if (!IsEnabled(below)) return MRFROMSHORT(TRUE);
    return WinSendMsg(below, msg, MPFROM2SHORT(x - swp.x, y - swp.y), mp2);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

void EachSpanAround(const RECTL& rcl, const std::vector<RECTL>& items,
                    const std::function<void(LONG x0, LONG x1, LONG y)>& span) {
  for (LONG y = rcl.yBottom; y < rcl.yTop; ++y) {
    LONG x = rcl.xLeft;
    while (x < rcl.xRight) {
      LONG end = rcl.xRight;
      bool covered = false;
      for (const RECTL& item : items) {
        if (y < item.yBottom || y >= item.yTop || item.xRight <= x) continue;
        if (item.xLeft <= x) {
          covered = true;
          end = item.xRight;
          break;
        }
        end = std::min(end, item.xLeft);
      }
      if (!covered) span(x, end, y);
      x = std::min(end, rcl.xRight);
    }
  }
}

MRESULT StaticWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd);
      return MRFROMSHORT(0);
    case WM_ENABLE:
      Changed(hwnd);
      return MRFROMSHORT(0);
    case WM_BUTTON1DOWN:
    case WM_BUTTON1UP:
    case WM_BUTTON1DBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
      return PassMouseOn(hwnd, msg, mp1, mp2);
    default:
      // WM_SETWINDOWTEXT too: the default stores the text, marks the window and repaints when
      // due, all that a new text needs.
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::controls
