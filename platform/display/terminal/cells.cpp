#include "platform/display/terminal/cells.h"

#include "platform/display/text.h"

namespace display::terminal {
namespace {

bool Printable(char32_t ch) {
  if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return false;
  return ch <= 0x10FFFF && !(ch >= 0xD800 && ch <= 0xDFFF);
}

// The classic colour order (blue before red) in curses' order (red before blue).
constexpr int kCursesColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// How light each classic colour looks, to decide which of two is the lighter.
constexpr int kLightness[16] = {0, 2, 5, 7, 3, 4, 6, 11, 6, 8, 12, 13, 9, 10, 14, 15};

}  // namespace

char32_t AsciiFallback(char32_t ch) {
  switch (ch) {
    case U'─': case U'━': case U'═': case U'╌': case U'╍': case U'┄': case U'┅':
    case U'╴': case U'╶': case U'╸': case U'╺':
      return U'-';
    case U'│': case U'┃': case U'║': case U'╎': case U'╏': case U'┆': case U'┇':
    case U'╵': case U'╷': case U'╹': case U'╻':
      return U'|';
    case U'░': case U'▒': case U'▓': case U'█': case U'▀': case U'▄': case U'▌': case U'▐':
    case U'■':
      return U'#';
    case U'▲': case U'↑': return U'^';
    case U'▼': case U'↓': return U'v';
    case U'►': case U'▶': case U'→': return U'>';
    case U'◄': case U'◀': case U'←': return U'<';
    case U'↕': return U'|';
    case U'·': return U'.';
    case U'•': case U'◘': case U'○': case U'◙': return U'*';
    case U'√': case U'✓': return U'x';
    case U'≡': return U'=';
    case U'\u00A0': return U' ';
    default:
      break;
  }
  // The rest of the box drawing block are corners, tees and crosses.
  if (ch >= 0x2500 && ch <= 0x257F) return U'+';
  return U'?';
}

char32_t ShownChar(char32_t ch, int cells, int terminalCells) {
  if (!Printable(ch)) return U'?';
  if (ch < 0x80) return ch;
  if (terminalCells == cells) return ch;
  return cells == 1 ? AsciiFallback(ch) : U'?';
}

bool ShownMark(char32_t mark, int terminalCells) {
  return IsCombiningMark(mark) && terminalCells == 0;
}

Style StyleOf(const Cell& cell, int colors) {
  Style style;
  const int fg = cell.fg & 15, bg = cell.bg & 15;
  if (colors >= 16) {
    style.fg = kCursesColour[fg & 7] + (fg & 8);
    style.bg = kCursesColour[bg & 7] + (bg & 8);
  } else if (colors >= 8) {
    style.fg = kCursesColour[fg & 7];
    style.bg = kCursesColour[bg & 7];
    style.bold = fg & 8;  // bold is the bright half of the palette here
  } else {
    // Without colours, a light background is reverse video and a bright text bold.
    style.reverse = kLightness[bg] > kLightness[fg];
    style.bold = !style.reverse && (fg & 8) && fg != bg;
  }
  if (cell.attr & kBold) style.bold = true;
  if (cell.attr & kReverse) style.reverse = !style.reverse;
  if (cell.attr & kUnderline) style.underline = true;
  return style;
}

}  // namespace display::terminal
