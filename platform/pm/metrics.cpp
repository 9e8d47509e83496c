/*
 * Keeps the one set of sizes and colours that the window system reads through SysMetrics.
 * SetSystemMetrics replaces the whole set: a pixel backend gets sizes derived from its font cell,
 * any other the defaults of SystemMetrics. Until it is called, those defaults apply.
 */
#include "platform/pm/metrics.h"

namespace pm {
namespace {

SystemMetrics gMetrics;

// The desktop look in pixels: bevelled borders and buttons, a dark blue active title bar; the
// sizes scale with the system font's cell.
SystemMetrics PixelMetrics(int charWidth, int charHeight) {
  // A font cell of 8 by 16, for example, gives bars 20 high, separators 8 high and scroll bars 16
  // wide; borders stay fixed.
  SystemMetrics m;
  m.pixels = true;
  m.charWidth = charWidth;
  m.charHeight = charHeight;
  m.sizeBorder = 4;
  m.dialogBorder = 4;
  m.thinBorder = 1;
  m.titleBarHeight = charHeight + 4;
  m.menuBarHeight = charHeight + 4;
  m.menuItemHeight = charHeight + 4;
  m.menuSeparatorHeight = charHeight / 2;
  m.menuBorder = 2;
  m.titleButtonWidth = charHeight + 4;
  m.scrollBarWidth = 2 * charWidth;
  m.caretWidth = 2;
  m.defaultButtonOutline = 1;
  m.iconSlotWidth = 16 * charWidth;
  m.titleGrip = 8 * charWidth;
  m.minFrameCx = 12 * charWidth;
  m.minFrameCy = 4 * charHeight;
  LookColours& c = m.colours;
  c.desktop = 0x008080;
  c.dialogBackground = 0xC0C0C0;
  c.menuText = 0x000000;
  c.menuHilite = 0x000080;
  c.menuHiliteText = 0xFFFFFF;
  c.disabledText = 0x808080;
  c.window = 0xFFFFFF;
  c.windowText = 0x000000;
  c.frame = 0x000000;
  c.border = 0xC0C0C0;
  c.light = 0xFFFFFF;
  c.shadow = 0x808080;
  c.activeTitle = 0x000080;
  c.activeTitleText = 0xFFFFFF;
  c.inactiveTitle = 0xFFFFFF;
  c.inactiveTitleText = 0x000000;
  c.iconTitle = 0x000000;
  c.iconTitleActive = 0x000080;
  c.iconTitleText = 0xFFFFFF;
  c.scrollTrough = 0xC0C0C0;
  return m;
}

}  // namespace

// The reference is to the shared set, so a later SetSystemMetrics shows through it.
const SystemMetrics& SysMetrics() { return gMetrics; }

void SetSystemMetrics(const display::Metrics& backend) {
  gMetrics = backend.pixels ? PixelMetrics(backend.charWidth, backend.charHeight) : SystemMetrics{};
}

}  // namespace pm
