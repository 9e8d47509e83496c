// How the window system's parts are drawn. There is one look for each rendition (cells in a
// terminal, pixels in a window); each is a set of painters that take plain look values (what a
// control shows: pressed, focused, checked, ...) and the geometry its hit tests need. Controls
// keep their state and input and ask the current look to draw; they never test the rendition.
#pragma once

#include <string_view>
#include <vector>

#include "platform/pm/look/frame.h"
#include "platform/pm/look/menu.h"
#include "platform/pm/look/msgbox.h"
#include "platform/pm/look/winlist.h"
#include "platform/pmwin.h"

namespace pm {
struct DialogLayout;
}  // namespace pm

namespace pm::look {

// Painters draw into the window hwnd; coordinates are the window's, as each method says.
class Look {
 public:
  virtual ~Look() = default;

  // Text: how wide the system font sets it, in the rendition's units ('~' left out when asked).
  virtual int textWidth(std::string_view text, bool mnemonic) const = 0;

  // Presentation space: the program's drawing calls; rectangles in window coordinates, y up.
  virtual void fillRect(HWND hwnd, const RECTL& r, LONG colour) const = 0;
  // Returns what the text took across, in characters.
  virtual SHORT drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                         USHORT flags) const = 0;
  virtual void drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG back) const = 0;

  // Frame: border, title bar and buttons; the icon of a minimized frame; the desktop.
  virtual void paintFrame(HWND hwnd, const FrameLook& frame) const = 0;
  virtual void paintIcon(HWND hwnd, const IconLook& icon) const = 0;
  virtual void paintDesktop(HWND hwnd, const DesktopLook& desktop) const = 0;
  // The height of the desktop's line of keys along its bottom; 0 when it has none.
  virtual int desktopKeysHeight() const = 0;
  // Where a maximized frame goes on a desktop of the given size, y up from its bottom.
  virtual Box maximizedPlace(int desktopCx, int desktopCy) const = 0;

  // Menu: the menu bar and pull-downs.
  virtual void paintMenuBar(HWND hwnd, const MenuBarLook& bar) const = 0;
  virtual void paintPullDown(HWND hwnd, const PullDownLook& menu) const = 0;
  // How far the bar's first item stands from its left edge, and the last from its right.
  virtual int menuBarInset() const = 0;
  // How far a pull-down's texts stand from its left and right edges.
  virtual int pullDownTextInset() const = 0;
  virtual int pullDownWidth(const std::vector<MenuItemLook>& items) const = 0;

  // Window list.
  virtual void paintWindowList(HWND hwnd, const WindowListLook& list) const = 0;
  virtual WindowListLayout windowListLayout(const std::vector<std::string>& entries) const = 0;

  // Message box: where its parts go, and the icon drawn in a window of its own.
  virtual MessageBoxLayout messageBoxLayout(const MessageBoxLook& box) const = 0;
  virtual void paintMessageIcon(HWND hwnd, MessageIcon icon) const = 0;

  // Dialog: dialog units in the rendition's units and back, and a template's layout.
  virtual LONG unitsToX(LONG units) const = 0;
  virtual LONG unitsToY(LONG units) const = 0;
  virtual LONG xToUnits(LONG x) const = 0;
  virtual LONG yToUnits(LONG y) const = 0;
  virtual DialogLayout layoutDialog(const DLGTEMPLATE& dialog) const = 0;
};

// The look of the rendition the window system started in; chosen once, when it starts.
const Look& Current();
void Choose(bool pixels);

}  // namespace pm::look
