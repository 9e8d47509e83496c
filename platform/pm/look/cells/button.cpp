// Push buttons, check boxes and radio buttons in cells: "[ label ]" ("< label >" for the
// default), "[x] label" and "(*) label".
#include <algorithm>
#include <string>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/look/cells/drawing.h"
#include "platform/pm/paint.h"

namespace pm::look {
namespace {

// Pressing reverses only the mark, and the focus colours only the label. The mark fills columns 0
// to 2 and column 3 stays blank, so a label of five cells is coloured from column 4 to 8.
void PaintMark(HWND hwnd, const ButtonLook& look, bool radio, const std::string& text,
               const Palette& p) {
  const RECTL rcl = WindowRect(hwnd);
  FillWindow(hwnd, p.dialog);
  const LONG y = rcl.yTop - 1;
  const LONG fore = look.enabled ? p.text : p.dimmed;
  std::string mark = radio ? "( )" : "[ ]";
  // A radio button shows the same mark for any value but 0; only a check box tells 2 from 1.
  if (look.check != 0) mark[1] = radio ? '*' : (look.check == 2 ? '-' : 'x');
  const LONG markBack = look.pressed ? CLR_BLACK : p.dialog;
  DrawRowText(hwnd, mark, rcl.xLeft, rcl.xLeft + 3, y, look.pressed ? CLR_WHITE : fore, markBack,
              DT_LEFT);
  const LONG labelBack = look.focused ? p.focusBack : p.dialog;
  const LONG labelFore = look.focused ? p.focusText : fore;
  const LONG x0 = rcl.xLeft + 4;
  FillRow(hwnd, x0, std::min(rcl.xRight, x0 + TextCells(text, true)), y, labelBack);
  DrawRowText(hwnd, text, x0, rcl.xRight, y, labelFore, labelBack, DT_MNEMONIC);
}

// The label's first column in a push button cx cells wide.
LONG PushLabelAt(LONG cx, std::string_view text) {
  // With 12 columns and "OK", 10 are left between the brackets, so the label starts at 1 + (10 -
  // 2) / 2 = 5. One too long starts right after the bracket and is cut at its end.
  const LONG inner = std::max<LONG>(0, cx - 2);
  return (cx >= 2 ? 1 : 0) + std::max<LONG>(0, (inner - TextCells(text, true)) / 2);
}

}  // namespace

void Cells::paintPushButton(HWND hwnd, const ButtonLook& look, const std::string& text,
                            const Palette& p) const {
  const RECTL rcl = WindowRect(hwnd);
  FillWindow(hwnd, p.dialog);
  LONG back = CLR_WHITE;
  LONG fore = look.enabled ? p.text : p.dimmed;
  // Pressed goes before focused, and both replace the dimmed text of a disabled button.
  if (look.pressed) {
    back = CLR_BLACK;
    fore = CLR_WHITE;
  } else if (look.focused) {
    back = p.focusBack;
    fore = p.focusText;
  }
  const LONG y = rcl.yTop - 1;
  const LONG width = rcl.xRight - rcl.xLeft;
  FillRow(hwnd, rcl.xLeft, rcl.xRight, y, back);
  // A single column has no room for two brackets.
  if (width >= 2) {
    const char* ends = look.isDefault ? "<>" : "[]";
    DrawRowText(hwnd, std::string_view(ends, 1), rcl.xLeft, rcl.xLeft + 1, y, fore, back,
                DT_LEFT);
    DrawRowText(hwnd, std::string_view(ends + 1, 1), rcl.xRight - 1, rcl.xRight, y, fore, back,
                DT_LEFT);
  }
  const LONG x0 = rcl.xLeft + (width >= 2 ? 1 : 0);
  const LONG inner = std::max<LONG>(0, width - 2);
  // The right limit leaves out the closing bracket: at width 12 the label ends before column 11.
  DrawRowText(hwnd, text, rcl.xLeft + PushLabelAt(width, text), x0 + inner, y, fore, back,
              DT_MNEMONIC);
}

void Cells::paintCheckBox(HWND hwnd, const ButtonLook& look, const std::string& text,
                          const Palette& palette) const {
  PaintMark(hwnd, look, false, text, palette);
}

void Cells::paintRadioButton(HWND hwnd, const ButtonLook& look, const std::string& text,
                             const Palette& palette) const {
  PaintMark(hwnd, look, true, text, palette);
}

// The cursor stands where the eye looks: inside a check box's or radio button's mark, at the
// start of a push button's label.
std::optional<POINTL> Cells::buttonCaret(bool push, int cx, int cy, std::string_view text) const {
  // The same centring as in PushLabelAt; change both together, or the cursor leaves the label's
  // first letter.
  const LONG inner = std::max<LONG>(0, cx - 2);
  const LONG x = push ? 1 + std::max<LONG>(0, (inner - TextCells(text, true)) / 2) : 1;
  // Keeps the cursor inside a window of one column, at column 0, and on the top row, where the
  // button is drawn.
  return POINTL{std::min<LONG>(x, std::max<LONG>(0, cx - 1)), cy - 1};
}

}  // namespace pm::look
