// Output: frames at most kFrameInterval apart, each writing only the cells that changed.
#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwchar>

#include "platform/display/terminal/cells.h"
#include "platform/display/terminal/terminal_backend.h"

namespace display::terminal {
namespace {

// The OSC 52 sequence that puts text on the terminal's clipboard.
std::string ClipboardSequence(std::string_view text) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out = "\x1b]52;c;";
  size_t i = 0;
  for (; i + 2 < text.size(); i += 3) {
    const auto n = (static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << 16) |
                   (static_cast<uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8) |
                   static_cast<unsigned char>(text[i + 2]);
    for (int shift : {18, 12, 6, 0}) out += kDigits[(n >> shift) & 63];
  }
  if (i < text.size()) {
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << 16;
    if (i + 1 < text.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(text[i + 1])) << 8;
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < text.size() ? kDigits[(n >> 6) & 63] : '=';
    out += '=';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace

void TerminalBackend::startColours() {
  colours_ = 0;
  if (!has_colors() || start_color() == ERR) return;
  // The count is rounded down to one of two palettes: 256 colours give 16, 8 give 8, and fewer
  // leave 0.
  if (COLORS >= 16) {
    colours_ = 16;
  } else if (COLORS >= 8) {
    colours_ = 8;
  }
}

// Returns the curses pair for two colours, creating it on first use. The slot is fg * 16 + bg, so
// both must be below 16: 1 on 4 uses slot 20, 15 on 15 the last, 255. A slot of 0 means not yet
// created, which works because nextPair_ starts at 1. Negative colours, or no pair left, give pair
// 0, the terminal's default.
short TerminalBackend::pairFor(int fg, int bg) {
  if (fg < 0 || bg < 0) return 0;
  short& pair = pairs_[static_cast<size_t>(fg * 16 + bg)];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, fg, bg) == OK)
    pair = nextPair_++;
  return pair;
}

void TerminalBackend::flushIfDue() {
  if (frameDue_ && Clock::now() - lastFlush_ >= kFrameInterval) flush();
}

void TerminalBackend::flush() {
  // frameDue_ and pending_ are kept, so the latest frame is drawn on resume.
  if (away_) return;
  if (pending_) {
    draw(*pending_);
    // What was just drawn becomes the basis of the next comparison; it must not be replaced before
    // draw has used it.
    shown_ = std::move(*pending_);
    pending_.reset();
    shownValid_ = true;
  }
  const bool shown = cursorVisible_ && cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ &&
                     cursorY_ < height_;
  // With leaveok off, doupdate leaves the terminal's cursor at the window's cursor position.
  if (shown) wmove(stdscr, cursorY_, cursorX_);
  // Hidden before the cells are written, shown after: it never wanders over the frame.
  if (!shown) curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  if (shown) curs_set(1);
  frameDue_ = false;
  lastFlush_ = Clock::now();
}

void TerminalBackend::redrawAll() {
  if (away_) return;
  shownValid_ = false;
  // Makes curses clear the terminal and repaint it at the next update, instead of relying on what
  // it believes is there.
  clearok(curscr, TRUE);
  if (!pending_) pending_ = shown_;
  // The cursor's visibility may have been changed meanwhile: make curses set it again.
  curs_set(cursorVisible_ ? 0 : 1);
  // Called directly, so a redraw does not wait for the frame interval.
  flush();
}

void TerminalBackend::draw(const CellBuffer& buffer) {
  // The buffer may still have the old size after a resize, so only the part common to both is
  // drawn. The erase below blanks what lies outside it.
  const int w = std::min(width_, buffer.width());
  const int h = std::min(height_, buffer.height());
  const bool all = !shownValid_ || shown_.width() != buffer.width() ||
                   shown_.height() != buffer.height();
  if (all) werase(stdscr);
  for (int y = 0; y < h; ++y) {
    // The test of all comes first: shown_ may be smaller than the buffer and must not be indexed
    // then.
    auto same = [&](int x) { return !all && shown_.at(x, y) == buffer.at(x, y); };
    auto head = [&](int x) {
      return x + 1 < buffer.width() && !buffer.at(x, y).wideTail && buffer.at(x + 1, y).wideTail;
    };
    for (int x = 0; x < w; ++x) {
      const Cell& cell = buffer.at(x, y);
      if (cell.wideTail) {
        // The right half goes out with its character; one without is a blank.
        if (!(x > 0 && head(x - 1)) && !same(x)) {
          Cell blank = cell;
          blank.ch = U' ';
          put(x, y, blank, 1);
        }
      } else if (head(x)) {
        // If either half changed, both are written, since the character covers the two cells.
        if (same(x) && same(x + 1)) continue;
        if (x + 1 < w) {
          put(x, y, cell, 2);
        } else {
          // Only its left half would fit on the screen: never half a character.
          Cell blank = cell;
          blank.ch = U' ';
          put(x, y, blank, 1);
        }
      } else if (!same(x)) {
        put(x, y, cell, 1);
      }
    }
  }
}

void TerminalBackend::put(int x, int y, const Cell& cell, int cells) {
  const int terminalCells = cell.ch < 0x80 ? 1 : wcwidth(static_cast<wchar_t>(cell.ch));
  const char32_t ch = ShownChar(cell.ch, cells, terminalCells);
  const Style style = StyleOf(cell, colours_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  if (style.underline) attrs |= A_UNDERLINE;
  const short pair = pairFor(style.fg, style.bg);
  // The marks go into the cell with their character, when it is shown as itself.
  wchar_t text[1 + kMaxMarks + 1] = {static_cast<wchar_t>(ch)};
  size_t length = 1;
  for (char32_t mark : cell.marks) {
    if (mark == 0 || ch != cell.ch) break;
    if (ShownMark(mark, wcwidth(static_cast<wchar_t>(mark)))) text[length++] = static_cast<wchar_t>(mark);
  }
  text[length] = L'\0';
  cchar_t glyph;
  setcchar(&glyph, text, attrs, pair, nullptr);
  mvwadd_wchnstr(stdscr, y, x, &glyph, 1);
  if (cells == 2 && ch != cell.ch) {
    const wchar_t blank[2] = {L' ', L'\0'};
    setcchar(&glyph, blank, attrs, pair, nullptr);
    mvwadd_wchnstr(stdscr, y, x + 1, &glyph, 1);
  }
}

void TerminalBackend::bell() {
  if (!away_) beep();
}

std::string TerminalBackend::pointerSequence(PointerShape shape) const {
  // xterm takes the names of the X cursor font, the others CSS's; both take an unknown name
  // as their own default pointer.
  const char* name = "default";
  if (shape == PointerShape::Wait) name = x11PointerNames_ ? "watch" : "wait";
  if (shape == PointerShape::Text) name = x11PointerNames_ ? "xterm" : "text";
  return std::string("\x1b]22;") + name + "\x1b\\";
}

void TerminalBackend::setPointer(PointerShape shape) {
  if (shape == pointer_) return;
  // Remembered even while away; resume sends it.
  pointer_ = shape;
  if (pointerShapes_ && !away_) writeRaw(pointerSequence(shape));
}

void TerminalBackend::setClipboard(const std::string& text) {
  copied_ = text;
  if (!away_) writeRaw(ClipboardSequence(text));
}

void TerminalBackend::writeRaw(std::string_view bytes) const {
  // write may take only part of the bytes, so the rest is sent again. An error other than an
  // interruption drops what is left.
  while (!bytes.empty()) {
    const ssize_t n = write(tty_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace display::terminal
