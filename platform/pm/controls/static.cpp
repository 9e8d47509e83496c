// Static texts, group boxes and icons. They keep no state of their own: text, style and colour
// live in the window record.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/pm/controls/common.h"
#include "platform/pm/controls/control_procs.h"
#include "platform/pm/look/look.h"

namespace pm::controls {
namespace {

constexpr ULONG kKindMask = 0x00FF;
// Flags of the style that place the text.
constexpr ULONG kPlacing = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_MNEMONIC;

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

void Paint(HWND hwnd) {
  RECTL update{0, 0, 0, 0};
  const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
  const Palette palette = QueryPalette(hps);
  const look::Look& look = look::Current();
  const std::string text = RecordText(hwnd);
  const LONG fore = ForegroundColor(hwnd, hps, palette.text);
  const ULONG style = Style(hwnd);
  switch (style & kKindMask) {
    case SS_GROUPBOX:
      look.paintGroupBox(hwnd, {text, fore, IsEnabled(hwnd), ItemsBeneath(hwnd)}, palette);
      break;
    case SS_ICON:
      look.paintStaticIcon(hwnd, LoadIcon(text), palette);
      break;
    default:
      look.paintStaticText(hwnd, {text, fore, IsEnabled(hwnd), style & kPlacing}, palette);
      break;
  }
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
