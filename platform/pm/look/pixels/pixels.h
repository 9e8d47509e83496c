// The look in a window: the 1.x desktop's bevelled controls, drawn in pixels. Its painters are
// defined one file a part, under the same names as the cell look's.
#pragma once

#include "platform/pm/look/look.h"

namespace pm::look {

class PixelsLook final : public Look {
 public:
  int TextWidth(std::string_view text, bool mnemonic) const override;

  // Push buttons, check boxes and radio buttons (button.cpp).
  void PaintPushButton(const Canvas& c, const ButtonLook& look, const std::string& text,
                       const Palette& palette) const override;
  void PaintCheckBox(const Canvas& c, const ButtonLook& look, const std::string& text,
                     const Palette& palette) const override;
  void PaintRadioButton(const Canvas& c, const ButtonLook& look, const std::string& text,
                        const Palette& palette) const override;
  std::optional<POINTL> ButtonCaret(bool push, int cx, int cy,
                                    std::string_view text) const override;

  // Static texts, group boxes and icons (static.cpp).
  void PaintStaticText(const Canvas& c, const StaticLook& look,
                       const Palette& palette) const override;
  void PaintGroupBox(const Canvas& c, const GroupLook& look, const Palette& palette) const override;
  void PaintIcon(const Canvas& c, const ICONTEMPLATE* icon, const Palette& palette) const override;

  // Entry fields (entryfield.cpp).
  FieldLine FieldLineOf(int cx, int cy, bool margin) const override;
  void PaintEntryField(const Canvas& c, const FieldLook& look,
                       const Palette& palette) const override;

  // List boxes (listbox.cpp).
  ListGeometry ListGeometryOf(int cx, int cy, size_t entries) const override;
  void PaintListBox(const Canvas& c, const ListGeometry& g, const ListLook& look,
                    const Palette& palette) const override;
  std::optional<POINTL> ListCaret(const ListGeometry& g, LONG row) const override;

  // Scroll bars (scrollbar.cpp).
  ScrollBarParts ScrollBarPartsOf(const Box& bar, const ScrollRange& range) const override;
  ScrollPart ScrollPartAt(const Box& bar, const ScrollRange& range, int x, int y) const override;
  size_t FirstForThumb(const Box& bar, const ScrollRange& range, int y) const override;

  // The help viewer (help.cpp).
  HelpGeometry HelpGeometryOf(int cx, int cy) const override;
  int HelpButtonAt(const HelpGeometry& g, int x, int y) const override;
  void PaintHelp(const Canvas& c, const HelpGeometry& g, const HelpLook& look) const override;
};

}  // namespace pm::look
