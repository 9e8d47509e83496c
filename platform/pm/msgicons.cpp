#include "platform/pm/msgicons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/pm/core.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm {

const char* const kMessageIconClass = "#messageicon";

namespace {

constexpr USHORT kIconField = 0x00F0;

constexpr Pixel kBlack = 0x000000, kWhite = 0xFFFFFF, kBlue = 0x000080, kRed = 0xC00000,
                kYellow = 0xFFFF00;

// A shape of the icon's square, row by row: the span [x0, x1) it covers on row y.
template <class Span>
void FillRows(PixelPainter& p, int x, int y, int size, Pixel colour, Span span) {
  for (int row = 0; row < size; ++row) {
    const auto [x0, x1] = span(row + 0.5);
    if (x1 > x0) p.fill(x + x0, y + row, x1 - x0, 1, colour);
  }
}

// A disc of the given diameter inside the square at (x, y).
void Disc(PixelPainter& p, int x, int y, int diameter, Pixel colour) {
  const double r = diameter / 2.0;
  FillRows(p, x, y, diameter, colour, [r](double dy) {
    const double half = std::sqrt(std::max(0.0, r * r - (dy - r) * (dy - r)));
    return std::pair{int(std::lround(r - half)), int(std::lround(r + half))};
  });
}

// A triangle standing on its base, apex at the top centre.
void Triangle(PixelPainter& p, int x, int y, int size, Pixel colour) {
  FillRows(p, x, y, size, colour, [size](double dy) {
    const double half = dy / 2.0 + 0.5;
    return std::pair{int(std::lround(size / 2.0 - half)), int(std::lround(size / 2.0 + half))};
  });
}

// A regular octagon filling the square.
void Octagon(PixelPainter& p, int x, int y, int size, Pixel colour) {
  const double cut = size * 0.2929;  // the corners cut off: size * (1 - 1 / sqrt 2)
  FillRows(p, x, y, size, colour, [size, cut](double dy) {
    const double edge = std::min(dy, size - dy);
    const double in = std::max(0.0, cut - edge);
    return std::pair{int(std::lround(in)), int(std::lround(size - in))};
  });
}

// The marks on the icons, drawn at twice their size: 'X' is ink.
constexpr const char* kExclamation[] = {"XX", "XX", "XX", "XX", "XX", "XX", "..", "XX", "XX"};
constexpr const char* kInformation[] = {".XX.", ".XX.", "....", "XXX.", ".XX.", ".XX.", ".XX.", ".XX.", "XXXX"};
constexpr const char* kQuestion[] = {"..XXXX..", ".XX..XX.", ".XX..XX.", ".....XX.", "....XX..", "...XX...",
                                     "...XX...", "........", "...XX...", "...XX..."};

// The mark centred across the square of the given size, its top at y.
template <size_t N>
void Mark(PixelPainter& p, int size, int y, const char* const (&rows)[N], Pixel colour) {
  constexpr int kScale = 2;
  const int x = (size - kScale * static_cast<int>(std::char_traits<char>::length(rows[0]))) / 2;
  for (size_t row = 0; row < N; ++row) {
    for (int col = 0; rows[row][col]; ++col) {
      if (rows[row][col] == 'X') p.fill(x + kScale * col, y + kScale * static_cast<int>(row), kScale, kScale, colour);
    }
  }
}

// The hand of a stop sign: a white bar across a red octagon with a white rim.
void PaintError(PixelPainter& p, int size) {
  Octagon(p, 0, 0, size, kBlack);
  Octagon(p, 1, 1, size - 2, kWhite);
  Octagon(p, 3, 3, size - 6, kRed);
  const int bar = std::max(3, size / 6);
  p.fill(size / 5, (size - bar) / 2, size - 2 * (size / 5), bar, kWhite);
}

void Paint(HWND hwnd, MessageIcon icon) {
  PixelPainter p(hwnd);
  const int size = std::min(p.width(), p.height());
  p.fill(0, 0, p.width(), p.height(), SysMetrics().colours.dialogBackground);
  switch (icon) {
    case MessageIcon::Information:
      Disc(p, 0, 0, size, kBlack);
      Disc(p, 1, 1, size - 2, kBlue);
      Mark(p, size, (size - 18) / 2, kInformation, kWhite);
      break;
    case MessageIcon::Warning:
      Triangle(p, 0, 0, size, kBlack);
      Triangle(p, 2, 3, size - 4, kYellow);
      Mark(p, size, size * 3 / 8, kExclamation, kBlack);
      break;
    case MessageIcon::Error: PaintError(p, size); break;
    case MessageIcon::Query:
      Disc(p, 0, 0, size, kBlack);
      Disc(p, 1, 1, size - 2, kWhite);
      Mark(p, size, (size - 20) / 2, kQuestion, kBlue);
      break;
    case MessageIcon::None: break;
  }
}

MRESULT IconProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg != WM_PAINT) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  if (const Window* w = Find(hwnd)) Paint(hwnd, static_cast<MessageIcon>(w->style & 0xFF));
  WinEndPaint(hps);
  return 0;
}

}  // namespace

MessageIcon MessageIconOf(USHORT style) {
  switch (style & kIconField) {
    case MB_ICONQUESTION: return MessageIcon::Query;
    case MB_ICONEXCLAMATION: return MessageIcon::Warning;
    case MB_ICONASTERISK: return MessageIcon::Information;
    case MB_ICONHAND: return MessageIcon::Error;
    default: return MessageIcon::None;
  }
}

void RegisterMessageIconClass() { WinRegisterClass(0, kMessageIconClass, IconProc, 0, 0); }

int MessageIconSize() { return 2 * SysMetrics().charHeight; }

}  // namespace pm
