// The look in a window: the 1.x desktop's bevelled controls, drawn in pixels. Each part's
// painters are in the file of its name here.
#pragma once

#include "platform/display/pixels.h"
#include "platform/pm/look/look.h"

namespace pm::look {

// Adds no fields, and its methods are const, so the single object from PixelsLook() can serve
// callers without state carrying over between calls. Geometry is worked out afresh from the
// arguments: scrollPartAt and firstForThumb start from scrollBarParts, and paintWindowList from
// windowListLayout, so a change to either layout shifts what depends on it too.
class Pixels final : public Look {
 public:
  // Text
  int textWidth(std::string_view text, bool mnemonic) const override;
  size_t textFitting(std::string_view text, int width) const override;
  size_t textOffsetAt(std::string_view text, int x) const override;

  // Presentation space
  void fillRect(HWND hwnd, const RECTL& r, LONG colour) const override;
  SHORT drawText(HWND hwnd, std::string_view text, const RECTL& r, LONG fore, LONG back,
                 USHORT flags) const override;
  void drawBorder(HWND hwnd, const RECTL& r, LONG fore, LONG back) const override;

  // Frame
  void paintFrame(HWND hwnd, const FrameLook& frame) const override;
  void paintIcon(HWND hwnd, const IconLook& icon) const override;
  void paintDesktop(HWND hwnd) const override;
  DesktopKey desktopKeyAt(int desktopCx, int x, int y) const override;
  Box maximizedPlace(int desktopCx, int desktopCy) const override;
  Box titleBar(const FrameShape& frame) const override;
  int topInset(const FrameShape& frame) const override;
  int sizingCornerReach(int borderWidth) const override;
  bool topEdgeSizes() const override;

  // Menu
  void paintMenuBar(HWND hwnd, const MenuBarLook& bar) const override;
  void paintPullDown(HWND hwnd, const PullDownLook& menu) const override;
  int menuBarInset() const override;
  int pullDownTextInset() const override;
  int pullDownWidth(const std::vector<MenuItemLook>& items) const override;
  std::optional<POINTL> menuBarCaret(const MenuBarLook& bar) const override;
  std::optional<POINTL> pullDownCaret(const PullDownLook& menu, int cy) const override;

  // Window list
  void paintWindowList(HWND hwnd, const WindowListLook& list) const override;
  // As wide as the widest entry or the key hint, plus the insets; the title is not measured, and
  // its painter cuts it to the bar. An empty list still gets one row, for the "(no windows)" line,
  // so none and one entry give the same height.
  WindowListLayout windowListLayout(const std::vector<std::string>& entries) const override;
  // Returns nullopt for any list, so callers must accept having no caret to place.
  std::optional<POINTL> windowListCaret(const WindowListLook& list, int cy) const override;

  // Message box
  MessageBoxLayout messageBoxLayout(const MessageBoxLook& box) const override;
  void paintMessageIcon(HWND hwnd, MessageIcon icon) const override;

  // Dialog
  LONG unitsToX(LONG units) const override;
  LONG unitsToY(LONG units) const override;
  LONG xToUnits(LONG x) const override;
  LONG yToUnits(LONG y) const override;
  DialogLayout layoutDialog(const DLGTEMPLATE& dialog) const override;

  // Button
  void paintPushButton(HWND hwnd, const ButtonLook& button, const std::string& text,
                       const Palette& palette) const override;
  void paintCheckBox(HWND hwnd, const ButtonLook& button, const std::string& text,
                     const Palette& palette) const override;
  void paintRadioButton(HWND hwnd, const ButtonLook& button, const std::string& text,
                        const Palette& palette) const override;
  std::optional<POINTL> buttonCaret(bool push, int cx, int cy,
                                    std::string_view text) const override;

  // Static
  void paintStaticText(HWND hwnd, const StaticLook& text, const Palette& palette) const override;
  // Clears the background only in the runs EachSpanAround reports, since a plain fill would wipe
  // out the items within the box.
  void paintGroupBox(HWND hwnd, const GroupLook& group, const Palette& palette) const override;
  // A null icon leaves just the cleared background; a null row inside an icon is skipped and keeps
  // the icon's own background.
  void paintStaticIcon(HWND hwnd, const ICONTEMPLATE* icon, const Palette& palette) const override;

  // Entry field
  FieldLine fieldLine(int cx, int cy, bool margin) const override;
  void paintEntryField(HWND hwnd, const FieldLook& field, const Palette& palette) const override;

  // List box
  ListGeometry listGeometry(int cx, int cy, size_t entries) const override;
  void paintListBox(HWND hwnd, const ListGeometry& g, const ListLook& list,
                    const Palette& palette) const override;
  std::optional<POINTL> listCaret(const ListGeometry& g, LONG row) const override;

  // Scroll bar
  ScrollBarParts scrollBarParts(const Box& bar, const ScrollRange& range) const override;
  // Without a thumb the trough answers kNone, while the arrows still answer as line steps.
  ScrollPart scrollPartAt(const Box& bar, const ScrollRange& range, int x, int y) const override;
  // The inverse of the thumb offset in scrollBarParts, with y as the wanted top of the thumb. With
  // a trough of 100, a thumb of 20 and 10 of 50 lines shown, 30 pixels down the trough gives (30 *
  // 40 + 40) / 80 = 15. Beyond the ends y is clamped; with no thumb, or no room to move it,
  // range.first comes back unchanged.
  size_t firstForThumb(const Box& bar, const ScrollRange& range, int y) const override;

  // Help viewer
  HelpGeometry helpGeometry(int cx, int cy) const override;
  int helpButtonAt(const HelpGeometry& g, int x, int y) const override;
  void paintHelp(HWND hwnd, const HelpGeometry& g, const HelpLook& help) const override;
};

// The object is a function-local static, built on the first call; callers share it and must not
// delete it.
const Look& PixelsLook();

// The icon alone, as the desktop shows it beside the program's windows.
display::PixelSurface IconImage(const ICONTEMPLATE& icon);
// The side of a message box icon's square.
int MessageIconSize();

}  // namespace pm::look
