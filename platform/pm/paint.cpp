#include "platform/pm/paint.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/display/backend.h"
#include "platform/display/text.h"

namespace pm {
namespace {

struct PresentationSpace {
  HWND hwnd = 0;
};

std::unordered_map<HPS, PresentationSpace>& Spaces() {
  static std::unordered_map<HPS, PresentationSpace> spaces;
  return spaces;
}

HPS gNextPs = 1;

HPS OpenPs(HWND hwnd) {
  const HPS hps = gNextPs++;
  Spaces()[hps] = PresentationSpace{hwnd};
  return hps;
}

// Writes one cell of the screen, mending a wide character it overwrites half of.
void SetCell(int x, int row, char32_t ch, uint8_t fg, uint8_t bg, uint8_t attr, bool tail) {
  display::CellBuffer& screen = S().screen;
  if (!screen.contains(x, row)) return;
  display::Cell& cell = screen.at(x, row);
  if (cell.wideTail && !tail && x > 0) screen.at(x - 1, row).ch = U' ';
  if (!cell.wideTail && x + 1 < screen.width() && screen.at(x + 1, row).wideTail) {
    display::Cell& next = screen.at(x + 1, row);
    next.wideTail = false;
    next.ch = U' ';
  }
  cell = display::Cell{ch, fg, bg, attr, tail};
  S().screenDirty = true;
}

void CollectPaintOrder(HWND hwnd, std::vector<HWND>& order) {
  Window* w = Find(hwnd);
  if (!w) return;
  order.push_back(hwnd);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) CollectPaintOrder(*it, order);
}

struct ColorEntry {
  LONG index;
  ULONG rgb;
  uint8_t display;
};

constexpr ColorEntry kColors[] = {
    {CLR_BLACK, 0x000000, 0},     {CLR_DARKBLUE, 0x000080, 1}, {CLR_DARKGREEN, 0x008000, 2},
    {CLR_DARKCYAN, 0x008080, 3},  {CLR_DARKRED, 0x800000, 4},  {CLR_DARKPINK, 0x800080, 5},
    {CLR_BROWN, 0x808000, 6},     {CLR_PALEGRAY, 0xCCCCCC, 7}, {CLR_DARKGRAY, 0x808080, 8},
    {CLR_BLUE, 0x0000FF, 9},      {CLR_GREEN, 0x00FF00, 10},   {CLR_CYAN, 0x00FFFF, 11},
    {CLR_RED, 0xFF0000, 12},      {CLR_PINK, 0xFF00FF, 13},    {CLR_YELLOW, 0xFFFF00, 14},
    {CLR_WHITE, 0xFFFFFF, 15},
};

ULONG SysColorRgb(LONG sysColor) {
  switch (sysColor) {
    case SYSCLR_WINDOWTEXT: return 0x000000;
    case SYSCLR_WINDOW: return 0xFFFFFF;
    case SYSCLR_DIALOGBACKGROUND: return 0xCCCCCC;
    default: return 0xCCCCCC;
  }
}

LONG NearestIndex(ULONG rgb) {
  auto distance = [rgb](ULONG other) {
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long a = (rgb >> shift) & 0xFF, b = (other >> shift) & 0xFF;
      d += (a - b) * (a - b);
    }
    return d;
  };
  const ColorEntry* best = &kColors[0];
  for (const ColorEntry& e : kColors) {
    if (distance(e.rgb) < distance(best->rgb)) best = &e;
  }
  return best->index;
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
  for (const Window* a = &w; a && a->hwnd != HWND_DESKTOP; a = Find(a->parent)) {
    Window* parent = Find(a->parent);
    if (!parent) break;
    if (parent->hwnd != HWND_DESKTOP) clip.bounds = clip.bounds.intersect(ScreenRect(*parent));
    if (parent->hwnd != HWND_DESKTOP && !(a->style & WS_CLIPSIBLINGS)) continue;
    for (HWND sibling : parent->children) {
      if (sibling == a->hwnd) break;
      if (Window* s = Find(sibling); s && IsShown(*s)) clip.excluded.push_back(ScreenRect(*s));
    }
  }
  return clip;
}

Painter::Painter(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  origin_ = ScreenRect(*w);
  clip_ = VisibleClip(*w);
  width_ = w->cx;
  height_ = w->cy;
  valid_ = true;
}

void Painter::put(int x, int row, char32_t ch, uint8_t fg, uint8_t bg, uint8_t attr) {
  if (!valid_ || x < 0 || row < 0 || x >= width_ || row >= height_) return;
  const int dx = origin_.x0 + x, dy = origin_.y1 - 1 - row;
  if (!clip_.allows(dx, dy)) return;
  const int screenRow = S().screen.height() - 1 - dy;
  if (display::CharWidth(ch) == 2) {
    if (x + 1 >= width_ || !clip_.allows(dx + 1, dy)) {
      SetCell(dx, screenRow, U' ', fg, bg, attr, false);
      return;
    }
    SetCell(dx, screenRow, ch, fg, bg, attr, false);
    SetCell(dx + 1, screenRow, U' ', fg, bg, attr, true);
    return;
  }
  SetCell(dx, screenRow, ch, fg, bg, attr, false);
}

void Painter::fill(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, char32_t ch) {
  for (int r = row; r < row + rows; ++r) {
    for (int c = x; c < x + cx; ++c) put(c, r, ch, fg, bg);
  }
}

namespace {

// The glyphs of the text, and the index of the mnemonic glyph (or -1) when '~' marks one.
std::vector<display::Glyph> GlyphsOf(std::string_view bytes, bool mnemonic, int& mnemonicAt) {
  mnemonicAt = -1;
  const size_t tilde = mnemonic ? bytes.find('~') : std::string_view::npos;
  if (tilde == std::string_view::npos) return display::DecodeText(bytes);
  std::vector<display::Glyph> glyphs = display::DecodeText(bytes.substr(0, tilde));
  const std::vector<display::Glyph> rest = display::DecodeText(bytes.substr(tilde + 1));
  if (!rest.empty()) mnemonicAt = static_cast<int>(glyphs.size());
  glyphs.insert(glyphs.end(), rest.begin(), rest.end());
  return glyphs;
}

}  // namespace

int Painter::text(int x, int row, std::string_view bytes, uint8_t fg, uint8_t bg, int maxCells,
                  bool mnemonic, uint8_t mnemonicFg, uint8_t attr) {
  int mnemonicAt;
  const std::vector<display::Glyph> glyphs = GlyphsOf(bytes, mnemonic, mnemonicAt);
  int used = 0;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const display::Glyph& g = glyphs[i];
    if (used + g.width > maxCells) {
      if (used < maxCells) put(x + used, row, U' ', fg, bg, attr);
      break;
    }
    if (static_cast<int>(i) == mnemonicAt) {
      put(x + used, row, g.ch, mnemonicFg != 0xFF ? mnemonicFg : fg, bg,
          static_cast<uint8_t>(attr | display::kUnderline));
    } else {
      put(x + used, row, g.ch, fg, bg, attr);
    }
    used += g.width;
  }
  return used;
}

void Painter::box(int x, int row, int cx, int rows, uint8_t fg, uint8_t bg, bool doubled) {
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

char32_t MnemonicOf(std::string_view bytes) {
  const size_t at = bytes.find('~');
  if (at == std::string_view::npos || at + 1 >= bytes.size()) return 0;
  char c = bytes[at + 1];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return static_cast<unsigned char>(c);
}

int DisplayColor(LONG colorIndex) {
  if (colorIndex <= -3) colorIndex = NearestIndex(SysColorRgb(colorIndex));
  if (colorIndex == CLR_BACKGROUND) return 15;
  if (colorIndex == CLR_NEUTRAL) return 0;
  for (const ColorEntry& e : kColors) {
    if (e.index == colorIndex) return e.display;
  }
  return 7;
}

bool TakePaint(QMSG& msg) {
  std::vector<HWND> order;
  CollectPaintOrder(HWND_DESKTOP, order);
  for (HWND hwnd : order) {
    Window* w = Find(hwnd);
    if (!w || !w->invalid) continue;
    w->invalid = false;
    if (!IsShown(*w)) continue;
    msg = QMSG{hwnd, WM_PAINT, MPVOID, MPVOID, MsTime(), POINTL{S().mouseX, S().mouseY}};
    return true;
  }
  return false;
}

void PaintInvalidNow() {
  QMSG msg;
  for (int guard = 0; guard < 4096 && TakePaint(msg); ++guard) {
    WinSendMsg(msg.hwnd, WM_PAINT, MPVOID, MPVOID);
  }
}

void PresentScreen(bool force) {
  State& s = S();
  if (!s.initialized) return;
  const auto now = Now();
  if (!s.screenDirty && !force) return;
  if (!force && now - s.lastPresent < std::chrono::milliseconds(16)) return;
  display::Backend& backend = display::CurrentBackend();
  bool cursor = false;
  int cx = 0, cy = 0;
  if (Window* f = Find(s.focus); f && f->cursor && IsShown(*f)) {
    const Rect r = ScreenRect(*f);
    const int dx = r.x0 + f->cursorX, dy = r.y0 + f->cursorY;
    if (VisibleClip(*f).allows(dx, dy)) {
      cursor = true;
      cx = dx;
      cy = s.screen.height() - 1 - dy;
    }
  }
  backend.setCursor(cursor, cx, cy);
  backend.present(s.screen);
  s.screenDirty = false;
  s.lastPresent = now;
  s.lastRepaint = now;
}

void RepaintIfDue() {
  State& s = S();
  if (!s.initialized) return;
  if (Now() - s.lastRepaint < std::chrono::milliseconds(50)) return;
  PaintInvalidNow();
  PresentScreen(true);
}

void UpdateScreen() {
  if (!S().initialized) return;
  PaintInvalidNow();
  PresentScreen(true);
}

}  // namespace pm

using namespace pm;

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  w->invalid = false;
  if (prclPaint) *prclPaint = RECTL{0, 0, w->cx, w->cy};
  return OpenPs(hwnd);
}

BOOL WinEndPaint(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

HPS WinGetPS(HWND hwnd) { return Find(hwnd) ? OpenPs(hwnd) : 0; }

BOOL WinReleasePS(HPS hps) { return Spaces().erase(hps) ? TRUE : FALSE; }

namespace {

Window* PsWindow(HPS hps) {
  auto it = Spaces().find(hps);
  return it == Spaces().end() ? nullptr : Find(it->second.hwnd);
}

}  // namespace

BOOL WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  Painter p(w->hwnd);
  const auto bg = static_cast<uint8_t>(DisplayColor(lColor));
  const int top = w->cy - prcl->yTop, rows = prcl->yTop - prcl->yBottom;
  p.fill(prcl->xLeft, top, prcl->xRight - prcl->xLeft, rows, 0, bg);
  return TRUE;
}

SHORT WinDrawText(HPS hps, SHORT cchText, PCSZ pchText, PRECTL prcl, LONG clrFore, LONG clrBack,
                  USHORT rgfCmd) {
  Window* w = PsWindow(hps);
  if (!w || !prcl || !pchText) return 0;
  const std::string_view text(pchText, cchText < 0 ? std::strlen(pchText) : static_cast<size_t>(cchText));
  Painter p(w->hwnd);
  const auto fg = static_cast<uint8_t>(DisplayColor(clrFore));
  const auto bg = static_cast<uint8_t>(DisplayColor(clrBack));
  const int width = prcl->xRight - prcl->xLeft;
  if (width <= 0 || prcl->yTop <= prcl->yBottom) return 0;
  if (rgfCmd & DT_ERASERECT) {
    p.fill(prcl->xLeft, w->cy - prcl->yTop, width, prcl->yTop - prcl->yBottom, fg, bg);
  }
  int row = w->cy - prcl->yTop;
  if (rgfCmd & DT_VCENTER) row = w->cy - (prcl->yTop + prcl->yBottom + 1) / 2;
  const bool mnemonic = (rgfCmd & DT_MNEMONIC) != 0;
  const int cells = std::min(TextCells(text, mnemonic), width);
  int x = prcl->xLeft;
  if (rgfCmd & DT_CENTER) x += (width - cells) / 2;
  else if (rgfCmd & DT_RIGHT) x += width - cells;
  return static_cast<SHORT>(p.text(x, row, text, fg, bg, width - (x - prcl->xLeft), mnemonic));
}

BOOL WinDrawBorder(HPS hps, PRECTL prcl, LONG clrFore, LONG clrBack) {
  Window* w = PsWindow(hps);
  if (!w || !prcl) return FALSE;
  Painter p(w->hwnd);
  p.box(prcl->xLeft, w->cy - prcl->yTop, prcl->xRight - prcl->xLeft, prcl->yTop - prcl->yBottom,
        static_cast<uint8_t>(DisplayColor(clrFore)), static_cast<uint8_t>(DisplayColor(clrBack)));
  return TRUE;
}

LONG WinQuerySysColor(HWND, LONG iColor, LONG) { return static_cast<LONG>(SysColorRgb(iColor)); }

LONG GpiQueryColorIndex(HPS, ULONG, LONG lRgbColor) { return NearestIndex(static_cast<ULONG>(lRgbColor)); }

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  Window* w = Find(hwnd);
  if (!w || !pbParam || cbParam < sizeof(ULONG)) return FALSE;
  ULONG rgb;
  std::memcpy(&rgb, pbParam, sizeof rgb);
  if (id == PP_FOREGROUNDCOLOR) {
    w->hasForeground = true;
    w->foreground = rgb;
  } else if (id == PP_BACKGROUNDCOLOR) {
    w->hasBackground = true;
    w->background = rgb;
  } else {
    return FALSE;
  }
  InvalidateWindow(hwnd, false);
  RepaintIfDue();
  return TRUE;
}

BOOL WinQueryPresParam(HWND hwnd, ULONG id, PULONG pValue) {
  Window* w = Find(hwnd);
  if (!w || !pValue) return FALSE;
  if (id == PP_FOREGROUNDCOLOR && w->hasForeground) {
    *pValue = w->foreground;
    return TRUE;
  }
  if (id == PP_BACKGROUNDCOLOR && w->hasBackground) {
    *pValue = w->background;
    return TRUE;
  }
  return FALSE;
}

BOOL WinInvalidateRect(HWND hwnd, PRECTL, BOOL fIncludeChildren) {
  if (hwnd == 0) hwnd = HWND_DESKTOP;
  if (!Find(hwnd)) return FALSE;
  InvalidateWindow(hwnd, fIncludeChildren != FALSE);
  return TRUE;
}

BOOL WinUpdateWindow(HWND hwnd) {
  if (!Find(hwnd)) return FALSE;
  std::vector<HWND> order;
  CollectPaintOrder(hwnd, order);
  for (HWND h : order) {
    Window* w = Find(h);
    if (!w || !w->invalid) continue;
    w->invalid = false;
    if (IsShown(*w)) WinSendMsg(h, WM_PAINT, MPVOID, MPVOID);
  }
  return TRUE;
}
