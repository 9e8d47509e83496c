// Message boxes in cells: the icon a bracketed letter at the top left, the text beside it, the
// push buttons along the bottom row.
#include <algorithm>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"

namespace pm::look {
namespace {

const char* IconText(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return "(X)";
    case MessageIcon::Warning: return "(!)";
    case MessageIcon::Query: return "(?)";
    case MessageIcon::Information: return "(i)";
    case MessageIcon::None: break;
  }
  return nullptr;
}

int MeasureCells(std::string_view text) { return TextCells(text); }

}  // namespace

MessageBoxLayout Cells::messageBoxLayout(const MessageBoxLook& box) const {
  const char* icon = IconText(box.icon);
  const int screenW = ColumnsIn(box.screenCx), screenH = RowsIn(box.screenCy);
  const int textX = icon ? 6 : 2;
  const int maxText = std::max(10, std::min(60, screenW - textX - 4));
  const std::vector<std::string> lines = WrapText(box.text, maxText, MeasureCells);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, TextCells(l));
  int buttonsW = 0;
  for (const std::string& b : box.buttons) buttonsW += TextCells(b) + 6;
  const int cx = std::min(screenW, std::max({textX + textW + 2, TextCells(box.caption) + 6, buttonsW + 3, 24}));
  const int shownLines = std::min(static_cast<int>(lines.size()), std::max(1, screenH - 4));
  const int cy = shownLines + 4;
  MessageBoxLayout layout;
  layout.frame = {(screenW - cx) / 2, (screenH - cy) / 2, cx, cy};
  if (icon) {
    layout.iconForm = MessageBoxLayout::IconForm::Text;
    layout.icon = {icon, {2, cy - 2, 3, 1}};
  }
  for (int i = 0; i < shownLines; ++i) layout.lines.push_back({lines[i], {textX, cy - 2 - i, cx - textX - 1, 1}});
  int x = (cx - buttonsW) / 2 + 1;
  for (const std::string& b : box.buttons) {
    const int w = TextCells(b) + 4;
    layout.buttons.push_back({b, {x, 1, w, 1}});
    x += w + 2;
  }
  return layout;
}

// The icon is a text in cells, never a window of its own.
void Cells::paintMessageIcon(HWND, MessageIcon) const {}

}  // namespace pm::look
