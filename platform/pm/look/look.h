// How the window system's parts are drawn. There is one look for each rendition (cells in a
// terminal, pixels in a window); each is a set of painters that take plain look values (what a
// control shows: pressed, focused, checked, ...) and the geometry its hit tests need. Controls
// keep their state and input and ask the current look to draw; they never test the rendition.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pm/look/box.h"
#include "platform/pm/look/button.h"
#include "platform/pm/look/entryfield.h"
#include "platform/pm/look/frames.h"
#include "platform/pm/look/help.h"
#include "platform/pm/look/listbox.h"
#include "platform/pm/look/menu.h"
#include "platform/pm/look/msgbox.h"
#include "platform/pm/look/palette.h"
#include "platform/pm/look/scrollbar.h"
#include "platform/pm/look/static.h"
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
  // The end of the longest start of the text that fits in width.
  virtual size_t textFitting(std::string_view text, int width) const = 0;
  // The character boundary a click x into the text lands on: before the cell hit in cells, the
  // nearest one in pixels (the right half of a character is after it).
  virtual size_t textOffsetAt(std::string_view text, int x) const = 0;

  // Presentation space: the program's drawing calls; rectangles in window coordinates, y up.
  virtual void fillRect(HWND hwnd, const RECTL& r, LONG colour) const = 0;
  // Returns what the text took across, in characters.
  virtual SHORT drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                         USHORT flags) const = 0;
  virtual void drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG back) const = 0;

  // Frame: border, title bar and buttons; the icon of a minimized frame; the desktop.
  virtual void paintFrame(HWND hwnd, const FrameLook& frame) const = 0;
  virtual void paintIcon(HWND hwnd, const IconLook& icon) const = 0;
  virtual void paintDesktop(HWND hwnd) const = 0;
  // The key at (x, y) of the line of keys along the bottom of a desktop cx wide, y up.
  virtual DesktopKey desktopKeyAt(int desktopCx, int x, int y) const = 0;
  // Where a maximized frame goes on a desktop of the given size, y up from its bottom.
  virtual Box maximizedPlace(int desktopCx, int desktopCy) const = 0;
  // Where the title bar takes the mouse, y up from the frame's bottom (empty when none); what
  // the frame takes above its menu bar; how far a sizing border's corners reach along its
  // edges; whether the top edge sizes between the corners.
  virtual Box titleBar(const FrameShape& frame) const = 0;
  virtual int topInset(const FrameShape& frame) const = 0;
  virtual int sizingCornerReach(int borderWidth) const = 0;
  virtual bool topEdgeSizes() const = 0;

  // Menu: the menu bar and pull-downs.
  virtual void paintMenuBar(HWND hwnd, const MenuBarLook& bar) const = 0;
  virtual void paintPullDown(HWND hwnd, const PullDownLook& menu) const = 0;
  // How far the bar's first item stands from its left edge, and the last from its right.
  virtual int menuBarInset() const = 0;
  // How far a pull-down's texts stand from its left and right edges.
  virtual int pullDownTextInset() const = 0;
  virtual int pullDownWidth(const std::vector<MenuItemLook>& items) const = 0;
  // Where the cursor stands to mark the chosen item of a bar, or of a pull-down cy high (y up);
  // none where the look marks it otherwise.
  virtual std::optional<POINTL> menuBarCaret(const MenuBarLook& bar) const = 0;
  virtual std::optional<POINTL> pullDownCaret(const PullDownLook& menu, int cy) const = 0;

  // Window list.
  virtual void paintWindowList(HWND hwnd, const WindowListLook& list) const = 0;
  virtual WindowListLayout windowListLayout(const std::vector<std::string>& entries) const = 0;
  // Where the cursor stands to mark the chosen entry of a list cy high (y up), if anywhere.
  virtual std::optional<POINTL> windowListCaret(const WindowListLook& list, int cy) const = 0;

  // Message box: where its parts go, and the icon drawn in a window of its own.
  virtual MessageBoxLayout messageBoxLayout(const MessageBoxLook& box) const = 0;
  virtual void paintMessageIcon(HWND hwnd, MessageIcon icon) const = 0;

  // Dialog: dialog units in the rendition's units and back, and a template's layout.
  virtual LONG unitsToX(LONG units) const = 0;
  virtual LONG unitsToY(LONG units) const = 0;
  virtual LONG xToUnits(LONG x) const = 0;
  virtual LONG yToUnits(LONG y) const = 0;
  virtual DialogLayout layoutDialog(const DLGTEMPLATE& dialog) const = 0;

  // Button: push buttons, check boxes and radio buttons; where the caret stands when it marks
  // the focus (none where the look marks it otherwise).
  virtual void paintPushButton(HWND hwnd, const ButtonLook& button, const std::string& text,
                               const Palette& palette) const = 0;
  virtual void paintCheckBox(HWND hwnd, const ButtonLook& button, const std::string& text,
                             const Palette& palette) const = 0;
  virtual void paintRadioButton(HWND hwnd, const ButtonLook& button, const std::string& text,
                                const Palette& palette) const = 0;
  virtual std::optional<POINTL> buttonCaret(bool push, int cx, int cy,
                                            std::string_view text) const = 0;

  // Static: texts, group boxes and icons (icon null when the window names none).
  virtual void paintStaticText(HWND hwnd, const StaticLook& text,
                               const Palette& palette) const = 0;
  virtual void paintGroupBox(HWND hwnd, const GroupLook& group, const Palette& palette) const = 0;
  virtual void paintStaticIcon(HWND hwnd, const ICONTEMPLATE* icon,
                               const Palette& palette) const = 0;

  // Entry field: where the text line of a field cx by cy stands.
  virtual FieldLine fieldLine(int cx, int cy, bool margin) const = 0;
  virtual void paintEntryField(HWND hwnd, const FieldLook& field,
                               const Palette& palette) const = 0;

  // List box: the geometry of a list cx by cy holding entries; where the caret stands when it
  // marks the cursor's row (row -1: out of view).
  virtual ListGeometry listGeometry(int cx, int cy, size_t entries) const = 0;
  virtual void paintListBox(HWND hwnd, const ListGeometry& g, const ListLook& list,
                            const Palette& palette) const = 0;
  virtual std::optional<POINTL> listCaret(const ListGeometry& g, LONG row) const = 0;

  // Scroll bar: its parts in the box a control gives it, the part at a point, and the first
  // line in view when the thumb's top is taken to y.
  virtual ScrollBarParts scrollBarParts(const Box& bar, const ScrollRange& range) const = 0;
  virtual ScrollPart scrollPartAt(const Box& bar, const ScrollRange& range, int x,
                                  int y) const = 0;
  virtual size_t firstForThumb(const Box& bar, const ScrollRange& range, int y) const = 0;

  // Help viewer: the panel of a client cx by cy; the button at a point, -1 where none stands.
  virtual HelpGeometry helpGeometry(int cx, int cy) const = 0;
  virtual int helpButtonAt(const HelpGeometry& g, int x, int y) const = 0;
  virtual void paintHelp(HWND hwnd, const HelpGeometry& g, const HelpLook& help) const = 0;
};

// The look of the rendition the window system started in; chosen once, when it starts.
const Look& Current();
void Choose(bool pixels);

}  // namespace pm::look
