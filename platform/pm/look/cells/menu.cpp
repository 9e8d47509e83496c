// Menus in cells: the bar a line of texts, a pull-down a box with its separators joined to the
// sides; the chosen item in the selection colours with the cursor on it, mnemonics in their
// own colour.
#include <algorithm>

#include "platform/pm/look/cells/cells.h"
#include "platform/pm/paint.h"

namespace pm::look {
namespace {

// The colours of one item, shared by the bar and the pull-down so that both show the same states
// alike.
struct ItemColours {
  uint8_t fg, bg, mnemonic;
};

// The highlight is tested first, so a disabled item that is chosen looks like any other chosen
// one. The mnemonic stands out only on an enabled item that is not chosen; otherwise it takes fg
// and blends in.
ItemColours ColoursOf(const MenuItemLook& item) {
  const uint8_t fg = item.hilited ? theme::kMenuHiliteFg : !item.enabled ? theme::kMenuDisabledFg : theme::kMenuFg;
  const uint8_t bg = item.hilited ? theme::kMenuHiliteBg : theme::kMenuBg;
  return {fg, bg, !item.enabled || item.hilited ? fg : theme::kMenuMnemonicFg};
}

}  // namespace

// Items and spans run in parallel, so spans needs an entry for each item.
void Cells::paintMenuBar(HWND hwnd, const MenuBarLook& bar) const {
  Painter p(hwnd);
  p.fill(0, 0, p.width(), p.height(), theme::kMenuFg, theme::kMenuBg);
  for (size_t i = 0; i < bar.items.size(); ++i) {
    const int x = bar.spans[i].at;
    const MenuItemLook& item = bar.items[i];
    const ItemColours c = ColoursOf(item);
    const int cells = TextCells(item.text, true);
    // One blank cell on each side: a text 4 cells wide at 3 fills columns 3 to 8 and starts in 4,
    // where menuBarCaret also puts the cursor.
    p.fill(x, 0, cells + 2, 1, c.fg, c.bg);
    p.text(x + 1, 0, item.text, c.fg, c.bg, cells, true, c.mnemonic);
  }
}

void Cells::paintPullDown(HWND hwnd, const PullDownLook& menu) const {
  Painter p(hwnd);
  const int cx = p.width(), cy = p.height();
  p.fill(0, 0, cx, cy, theme::kMenuFg, theme::kMenuBg);
  p.box(0, 0, cx, cy, theme::kMenuFg, theme::kMenuBg);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItemLook& item = menu.items[i];
    const int row = menu.rows[i].at;
    // Drawn over the box's side lines, so the box has to come first.
    if (item.separator) {
      p.put(0, row, U'├', theme::kMenuFg, theme::kMenuBg);
      p.fill(1, row, cx - 2, 1, theme::kMenuFg, theme::kMenuBg, U'─');
      p.put(cx - 1, row, U'┤', theme::kMenuFg, theme::kMenuBg);
      continue;
    }
    const ItemColours c = ColoursOf(item);
    p.fill(1, row, cx - 2, 1, c.fg, c.bg);
    const auto [left, right] = ItemTexts(item.text);
    p.text(2, row, left, c.fg, c.bg, cx - 4, true, c.mnemonic);
    // Leaves a blank before the border: with cx 20, a right text of 2 cells takes columns 16 and
    // 17.
    if (!right.empty()) p.text(cx - 2 - TextCells(right), row, right, c.fg, c.bg);
  }
}

// On the chosen item's text.
std::optional<POINTL> Cells::menuBarCaret(const MenuBarLook& bar) const {
  for (size_t i = 0; i < bar.items.size(); ++i) {
    if (bar.items[i].hilited) return POINTL{bar.spans[i].at + 1, 0};
  }
  return std::nullopt;
}

// Rows count down from the top but the caret's y counts up, so row 2 of a menu 6 high gives y 3.
std::optional<POINTL> Cells::pullDownCaret(const PullDownLook& menu, int cy) const {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (menu.items[i].hilited && !menu.items[i].separator) return POINTL{2, cy - 1 - menu.rows[i].at};
  }
  return std::nullopt;
}

int Cells::menuBarInset() const { return 1; }

int Cells::pullDownTextInset() const { return 2; }

// As wide as its widest text.
int Cells::pullDownWidth(const std::vector<MenuItemLook>& items) const {
  // The text is measured whole, right-hand part included; no items leave just the insets, 4 cells.
  int widest = 0;
  for (const MenuItemLook& item : items) widest = std::max(widest, TextCells(item.text, true));
  return 2 * pullDownTextInset() + widest;
}

}  // namespace pm::look
