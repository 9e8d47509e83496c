// Colours: the system colours, the sixteen colour indexes and their RGB values.
#include "platform/pm/colors.h"

#include <cstdint>
#include <initializer_list>

namespace pm {
namespace {

struct ColorEntry {
  LONG index;
  ULONG rgb;
  uint8_t display;
};

constexpr ColorEntry kColors[] = {
    {CLR_BLACK, 0x000000, 0},     {CLR_DARKBLUE, 0x000080, 1}, {CLR_DARKGREEN, 0x008000, 2},
    {CLR_DARKCYAN, 0x008080, 3},  {CLR_DARKRED, 0x800000, 4},  {CLR_DARKPINK, 0x800080, 5},
    {CLR_BROWN, 0x808000, 6},     {CLR_PALEGRAY, 0xCCCCCC, 7}, {CLR_DARKGRAY, 0x808080, 8},
    {CLR_BLUE, 0x0000FF, 9},      {CLR_GREEN, 0x00FF00, 10},   {CLR_CYAN, 0x00FFFF, 11},
    {CLR_RED, 0xFF0000, 12},      {CLR_PINK, 0xFF00FF, 13},    {CLR_YELLOW, 0xFFFF00, 14},
    {CLR_WHITE, 0xFFFFFF, 15},
};

ULONG SysColorRgb(LONG sysColor) {
  switch (sysColor) {
    case SYSCLR_WINDOWTEXT: return 0x000000;
    case SYSCLR_WINDOW: return 0xFFFFFF;
    case SYSCLR_DIALOGBACKGROUND: return 0xCCCCCC;
    default: return 0xCCCCCC;
  }
}

// Sums the squared differences of red, green and blue. 0xC0C0C0 is 3 * 12 * 12 = 432 from
// CLR_PALEGRAY and 3 * 64 * 64 = 12288 from CLR_DARKGRAY, so it becomes CLR_PALEGRAY. The strict
// comparison lets the earlier table entry win a tie.
LONG NearestIndex(ULONG rgb) {
  auto distance = [rgb](ULONG other) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long a = (rgb >> shift) & 0xFF, b = (other >> shift) & 0xFF;
      d += (a - b) * (a - b);
    }
    return d;
  };
  const ColorEntry* best = &kColors[0];
  for (const ColorEntry& e : kColors) {
    if (distance(e.rgb) < distance(best->rgb)) best = &e;
  }
  return best->index;
}

}  // namespace

// Values of -3 and below count as system colours and go through their RGB value to an index before
// the table is searched: SYSCLR_WINDOW gives 0xFFFFFF, then CLR_WHITE, then 15. CLR_BACKGROUND and
// CLR_NEUTRAL have no table entry and are answered directly; an unknown index gives 7.
int DisplayColor(LONG colorIndex) {
  if (colorIndex <= -3) colorIndex = NearestIndex(SysColorRgb(colorIndex));
  if (colorIndex == CLR_BACKGROUND) return 15;
  if (colorIndex == CLR_NEUTRAL) return 0;
  for (const ColorEntry& e : kColors) {
    if (e.index == colorIndex) return e.display;
  }
  return 7;
}

}  // namespace pm

using namespace pm;

LONG WinQuerySysColor(HWND, LONG iColor, LONG) { return static_cast<LONG>(SysColorRgb(iColor)); }

// The presentation space and the options play no part; the answer is one of the sixteen indexes in
// kColors.
LONG GpiQueryColorIndex(HPS, ULONG, LONG lRgbColor) { return NearestIndex(static_cast<ULONG>(lRgbColor)); }
