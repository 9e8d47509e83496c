// The sizes of the window system's own parts in the units of the rendition: cells in a
// terminal, pixels in a window. Set from the backend when the window system starts.
#pragma once

#include "platform/display/backend.h"
#include "platform/display/pixels.h"

namespace pm {

// The colours of the window system's own parts in the pixel look.
struct LookColours {
  display::Pixel desktop = 0;
  display::Pixel dialogBackground = 0;  // dialogs, frame fills, menus
  display::Pixel menuText = 0;
  display::Pixel menuHilite = 0;  // the chosen item of a menu or list
  display::Pixel menuHiliteText = 0;
  display::Pixel disabledText = 0;
  display::Pixel window = 0;            // the inside of lists and entry fields
  display::Pixel windowText = 0;
  display::Pixel frame = 0;        // the dark outline of borders
  display::Pixel border = 0;       // the fill of sizing and dialog borders
  display::Pixel light = 0;        // the lit edge of a bevel
  display::Pixel shadow = 0;       // the dark edge of a bevel
  display::Pixel activeTitle = 0;  // title bars
  display::Pixel activeTitleText = 0;
  display::Pixel inactiveTitle = 0;
  display::Pixel inactiveTitleText = 0;
  display::Pixel iconTitle = 0;  // the title under an icon
  display::Pixel iconTitleActive = 0;
  display::Pixel iconTitleText = 0;
  display::Pixel scrollTrough = 0;  // a scroll bar between its arrows
};

struct SystemMetrics {
  bool pixels = false;
  // The system font's average character width and its height: a cell in a terminal.
  int charWidth = 1, charHeight = 1;
  int sizeBorder = 1;                 // a sizing border's thickness
  int dialogBorder = 1;               // a dialog border's thickness
  int thinBorder = 1;                 // a plain border's thickness
  int titleBarHeight = 1;  // inside the border (a terminal's title bar is its top border line)
  int menuBarHeight = 1;
  int menuItemHeight = 1;       // a pull-down's line
  int menuSeparatorHeight = 1;  // a pull-down's separator line
  int menuBorder = 1;           // the edge around a pull-down
  int titleButtonWidth = 3;  // the system-menu, minimize and maximize buttons
  int scrollBarWidth = 1;
  int caretWidth = 1;  // the text cursor: a cell in a terminal, a bar in a window
  int defaultButtonOutline = 0;  // the outline a default push button has beyond its frame
  int iconSlotWidth = 16;        // a minimized frame's place at the bottom of the desktop
  int titleGrip = 8;             // title bar width kept on the screen when a frame is pushed off
  int minFrameCx = 12, minFrameCy = 4;
  LookColours colours;
};

const SystemMetrics& SysMetrics();
void SetSystemMetrics(const display::Metrics& backend);

// Whether every top-level window draws on a surface of its own (in a window) rather than all on
// the one cell screen (in a terminal). How the drawing reaches the screen is all the window
// system asks of its rendition; how it looks is the look's.
inline bool WindowsOwnSurfaces() { return SysMetrics().pixels; }

// Cells of the system font in the rendition's units: a character cell is one unit in a
// terminal, and in a window an average character width by the font's height; spacing, not
// text, is measured this way in a window (text is measured with pixeltext.h).
inline int CellsWide(int cells) { return cells * SysMetrics().charWidth; }
inline int CellsHigh(int cells) { return cells * SysMetrics().charHeight; }
// The character cells a width or height takes, a partial cell counted.
inline int ColumnsIn(int width) { return (width + SysMetrics().charWidth - 1) / SysMetrics().charWidth; }
inline int RowsIn(int height) { return (height + SysMetrics().charHeight - 1) / SysMetrics().charHeight; }

}  // namespace pm
