/*
 * Draws characters for one window into the cell screen that the windows share. A Painter takes the
 * window's place, size and visible clip once, when it is built, so it must not outlive a move or a
 * change of stacking. Fills, boxes and text go through put, which tests each cell against the
 * clip, turns the window's row into a screen row and writes it with SetCell. Drawing and measuring
 * both decode text with GlyphsOf, so their widths agree.
 */
#include "platform/pm/paint.h"

#include <algorithm>
#include <string>

#include "platform/display/text.h"
#include "platform/pm/metrics.h"

namespace pm {
namespace {

// Writes one cell of the screen, mending a wide character it overwrites half of.
void SetCell(int x, int row, char32_t ch, uint8_t fg, uint8_t bg, uint8_t attr, bool tail,
             const display::Marks& marks = {}) {
  display::CellBuffer& screen = S().screen;
  if (!screen.contains(x, row)) return;
  display::Cell& cell = screen.at(x, row);
  // With a wide character in columns 4 and 5, a write to 5 turns 4 into a space. When the new cell
  // is itself a tail, the cell to its left is the head just written and must stay.
  if (cell.wideTail && !tail && x > 0) screen.at(x - 1, row) = display::Cell{U' ', fg, bg};
  // The opposite case: a write to column 4 leaves the old tail in 5 without its head, so it
  // becomes a space in its own colours.
  if (!cell.wideTail && x + 1 < screen.width() && screen.at(x + 1, row).wideTail) {
    display::Cell& next = screen.at(x + 1, row);
    next.wideTail = false;
    next.ch = U' ';
  }
  cell = display::Cell{ch, fg, bg, attr, tail, marks};
  S().screenDirty = true;
}

}  // namespace

bool Clip::allows(int x, int y) const {
  if (!bounds.contains(x, y)) return false;
  return std::none_of(excluded.begin(), excluded.end(), [x, y](const Rect& r) { return r.contains(x, y); });
}

Clip VisibleClip(const Window& w) {
  Clip clip;
  if (!IsShown(w)) return clip;
  clip.bounds = ScreenRect(w);
  for (HWND child : w.children) {
    if (Window* c = Find(child); c && IsShown(*c)) clip.excluded.push_back(ScreenRect(*c));
  }
  // Climbs from the window to the desktop. Each level cuts the bounds to the parent and excludes
  // the siblings that lie over the window or over the ancestor reached.
  for (const Window* a = &w; a && a->hwnd != HWND_DESKTOP; a = Find(a->parent)) {
    Window* parent = Find(a->parent);
    if (!parent) break;
    // The desktop does not narrow the bounds; cells off the screen are dropped by SetCell instead.
    if (parent->hwnd != HWND_DESKTOP) clip.bounds = clip.bounds.intersect(ScreenRect(*parent));
    // Below the top level, siblings are cut out only for a window with WS_CLIPSIBLINGS; the climb
    // goes on either way.
    if (parent->hwnd != HWND_DESKTOP && !(a->style & WS_CLIPSIBLINGS)) continue;
    // In pixels every top-level window has a surface of its own: the others never cover it.
    if (parent->hwnd == HWND_DESKTOP && WindowsOwnSurfaces()) break;
    for (HWND sibling : parent->children) {
      // Children are listed front to back, so those from the window itself onwards cannot cover
      // it.
      if (sibling == a->hwnd) break;
      if (Window* s = Find(sibling); s && IsShown(*s)) clip.excluded.push_back(ScreenRect(*s));
    }
  }
  return clip;
}

Painter::Painter(HWND hwnd) {
  Window* w = Find(hwnd);
  // With an unknown handle valid_ stays false and every put is ignored.
  if (!w) return;
  origin_ = ScreenRect(*w);
  clip_ = VisibleClip(*w);
  width_ = w->cx;
  height_ = w->cy;
  valid_ = true;
}

void Painter::put(int x, int row, char32_t ch, uint8_t fg, uint8_t bg, uint8_t attr) {
  put(x, row, display::Glyph{ch, static_cast<uint8_t>(display::CharWidth(ch))}, fg, bg, attr);
}

void Painter::put(int x, int row, const display::Glyph& glyph, uint8_t fg, uint8_t bg,
                  uint8_t attr) {
  const char32_t ch = glyph.ch;
  if (!valid_ || x < 0 || row < 0 || x >= width_ || row >= height_) return;
  // Rectangles have y upwards with y1 just past the top, while rows count down. With y1 = 20, row
  // 0 is dy 19; on a screen 25 rows high that is screen row 25 - 1 - 19 = 5.
  const int dx = origin_.x0 + x, dy = origin_.y1 - 1 - row;
  if (!clip_.allows(dx, dy)) return;
  const int screenRow = S().screen.height() - 1 - dy;
  if (glyph.width == 2) {
    // A wide character whose right half falls outside the window or the clip is replaced by a
    // space, never shown by half.
    if (x + 1 >= width_ || !clip_.allows(dx + 1, dy)) {
      SetCell(dx, screenRow, U' ', fg, bg, attr, false);
      return;
    }
    SetCell(dx, screenRow, ch, fg, bg, attr, false, glyph.marks);
    // The tail has to follow the head: written first, it would be taken by the head's SetCell for
    // a leftover and blanked.
    SetCell(dx + 1, screenRow, U' ', fg, bg, attr, true);
    return;
  }
  SetCell(dx, screenRow, ch, fg, bg, attr, false, glyph.marks);
}

void Painter::fill(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, char32_t ch) {
  for (int r = row; r < row + rows; ++r) {
    for (int c = x; c < x + cx; ++c) put(c, r, ch, fg, bg);
  }
}

std::vector<display::Glyph> GlyphsOf(std::string_view bytes, bool mnemonic, int& mnemonicAt) {
  mnemonicAt = -1;
  // Only the first '~' is a marker; later ones are decoded as ordinary text. "Sa~ve" gives the
  // glyphs of "Save" and index 2.
  const size_t tilde = mnemonic ? bytes.find('~') : std::string_view::npos;
  if (tilde == std::string_view::npos) return display::DecodeText(bytes);
  std::vector<display::Glyph> glyphs = display::DecodeText(bytes.substr(0, tilde));
  const std::vector<display::Glyph> rest = display::DecodeText(bytes.substr(tilde + 1));
  // A '~' at the very end is dropped and marks nothing.
  if (!rest.empty()) mnemonicAt = static_cast<int>(glyphs.size());
  glyphs.insert(glyphs.end(), rest.begin(), rest.end());
  return glyphs;
}

int Painter::text(int x, int row, std::string_view bytes, uint8_t fg, uint8_t bg, int maxCells,
                  bool mnemonic, uint8_t mnemonicFg, uint8_t attr) {
  int mnemonicAt;
  const std::vector<display::Glyph> glyphs = GlyphsOf(bytes, mnemonic, mnemonicAt);
  int used = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const display::Glyph& g = glyphs[i];
    if (used + g.width > maxCells) {
      // A wide character that would cross the limit leaves one cell, which is blanked: with
      // maxCells 5 and 4 used, cell 4 gets a space. The result is still 4, without the padding.
      if (used < maxCells) put(x + used, row, U' ', fg, bg, attr);
      break;
    }
    if (static_cast<int>(i) == mnemonicAt) {
      // A mnemonicFg of 0xFF means that the mnemonic keeps the text's own colour.
      put(x + used, row, g, mnemonicFg != 0xFF ? mnemonicFg : fg, bg,
          static_cast<uint8_t>(attr | display::kUnderline));
    } else {
      put(x + used, row, g, fg, bg, attr);
    }
    used += g.width;
  }
  return used;
}

void Painter::box(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, bool doubled) {
  // Below two cells either way the corners would fall on each other, so nothing is drawn. The
  // inside of a box is left untouched.
  if (cx < 2 || rows < 2) return;
  const char32_t h = doubled ? U'═' : U'─', v = doubled ? U'║' : U'│';
  put(x, row, doubled ? U'╔' : U'┌', fg, bg);
  put(x + cx - 1, row, doubled ? U'╗' : U'┐', fg, bg);
  put(x, row + rows - 1, doubled ? U'╚' : U'└', fg, bg);
  put(x + cx - 1, row + rows - 1, doubled ? U'╝' : U'┘', fg, bg);
  for (int c = x + 1; c < x + cx - 1; ++c) {
    put(c, row, h, fg, bg);
    put(c, row + rows - 1, h, fg, bg);
  }
  for (int r = row + 1; r < row + rows - 1; ++r) {
    put(x, r, v, fg, bg);
    put(x + cx - 1, r, v, fg, bg);
  }
}

int TextCells(std::string_view bytes, bool mnemonic) {
  int mnemonicAt;
  int cells = 0;
  for (const display::Glyph& g : GlyphsOf(bytes, mnemonic, mnemonicAt)) cells += g.width;
  return cells;
}

size_t CellsFitting(std::string_view bytes, int cells) {
  return display::CharactersFitting(bytes, cells, [](std::string_view c) { return TextCells(c); });
}

char32_t MnemonicOf(std::string_view bytes) {
  const size_t at = bytes.find('~');
  // No '~', or one with nothing after it, gives 0.
  if (at == std::string_view::npos || at + 1 >= bytes.size()) return 0;
  char c = bytes[at + 1];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<unsigned char>(c);
}

}  // namespace pm
