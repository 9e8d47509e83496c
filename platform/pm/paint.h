// Drawing into a window's cells, clipped to the part of the window that shows: the window
// itself, inside its ancestors, less its children and (in cells, where all share one screen)
// the top-level windows above it. Rows
// count from the window's top row here, as on the screen.
#pragma once

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/display/text.h"
#include "platform/pm/windows.h"

namespace pm {

// Display colours of the window system's own parts.
namespace theme {
constexpr uint8_t kDesktopFg = 0, kDesktopBg = 3;
constexpr uint8_t kFrameFg = 0, kFrameBg = 7;
constexpr uint8_t kTitleActiveFg = 15, kTitleActiveBg = 1;
constexpr uint8_t kTitleInactiveFg = 0, kTitleInactiveBg = 7;
constexpr uint8_t kMenuFg = 0, kMenuBg = 7, kMenuMnemonicFg = 4, kMenuDisabledFg = 8;
constexpr uint8_t kMenuHiliteFg = 15, kMenuHiliteBg = 0;
constexpr uint8_t kIconTitleFg = 15, kIconTitleActiveBg = 1, kIconTitleBg = 0;
}  // namespace theme

struct Clip {
  Rect bounds;
  std::vector<Rect> excluded;
  bool allows(int x, int y) const;
};
Clip VisibleClip(const Window& w);

class Painter {
 public:
  explicit Painter(HWND hwnd);
  int width() const { return width_; }
  int height() const { return height_; }
  void put(int x, int row, char32_t ch, uint8_t fg, uint8_t bg, uint8_t attr = 0);
  void put(int x, int row, const display::Glyph& glyph, uint8_t fg, uint8_t bg, uint8_t attr = 0);
  void fill(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, char32_t ch = U' ');
  // Draws the bytes as safe text from x, at most maxCells cells; '~' marks a mnemonic when
  // asked (drawn underlined in mnemonicFg). Returns the cells used.
  int text(int x, int row, std::string_view bytes, uint8_t fg, uint8_t bg, int maxCells = INT_MAX,
           bool mnemonic = false, uint8_t mnemonicFg = 0xFF, uint8_t attr = 0);
  void box(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, bool doubled = false);

 private:
  Rect origin_;
  Clip clip_;
  int width_ = 0, height_ = 0;
  bool valid_ = false;
};

// The glyphs of the text, and the index of the mnemonic glyph (or -1) when '~' marks one.
std::vector<display::Glyph> GlyphsOf(std::string_view bytes, bool mnemonic, int& mnemonicAt);
// Cells the text takes on the screen ('~' left out when asked).
int TextCells(std::string_view bytes, bool mnemonic = false);
// The end of the longest start of the text that takes at most cells cells.
size_t CellsFitting(std::string_view bytes, int cells);
// The character after '~', upper-cased for a to z; 0 when none.
char32_t MnemonicOf(std::string_view bytes);

}  // namespace pm
