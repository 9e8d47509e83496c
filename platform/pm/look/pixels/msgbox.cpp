// Message boxes in pixels: the icon drawn at the top left, the text beside it, the push buttons
// centred along the bottom. The icons are drawn in a square window each, y down.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/pixelpaint.h"

namespace pm::look {
namespace {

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

// A triangle standing on its base, apex at the top centre, each row sampled at its middle
// (the warning sign; the arrows use Triangle).
void SampledTriangle(PixelPainter& p, int x, int y, int size, Pixel colour) {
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

void PaintIcon(HWND hwnd, MessageIcon icon) {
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
      SampledTriangle(p, 0, 0, size, kBlack);
      SampledTriangle(p, 2, 3, size - 4, kYellow);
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

int MeasurePixels(std::string_view text) { return TextPixels(text); }

}  // namespace

int MessageIconSize() { return 2 * SysMetrics().charHeight; }

MessageBoxLayout Pixels::messageBoxLayout(const MessageBoxLook& box) const {
  const SystemMetrics& m = SysMetrics();
  const int cw = m.charWidth, ch = m.charHeight, border = m.dialogBorder;
  const int chrome = 2 * border + m.titleBarHeight;
  const bool icon = box.icon != MessageIcon::None;
  const int iconSize = icon ? MessageIconSize() : 0;
  const int pad = 2 * cw, textX = pad + (icon ? iconSize + pad : 0);
  const int maxText = std::max(10 * cw, std::min(60 * cw, box.screenCx - 2 * border - textX - pad));
  const std::vector<std::string> lines = WrapText(box.text, maxText, MeasurePixels);
  int textW = 0;
  for (const std::string& l : lines) textW = std::max(textW, TextPixels(l));
  const int buttonH = ch + 8, gap = 2 * cw;
  std::vector<int> buttonW;
  int buttonsW = 0;
  for (const std::string& b : box.buttons) {
    buttonW.push_back(std::max(TextPixels(b) + 4 * cw, 8 * cw));
    buttonsW += buttonW.back() + (buttonsW ? gap : 0);
  }
  // Above the text half a line, between it and the buttons one, below them half.
  const int fixedH = ch / 2 + ch + buttonH + ch / 2;
  const int roomLines = std::max(1, (box.screenCy - chrome - fixedH) / ch);
  const int shownLines = std::min(static_cast<int>(lines.size()), roomLines);
  const int bodyH = std::max(shownLines * ch, iconSize);
  const int clientW = std::max({textX + textW + pad, buttonsW + 2 * pad, TextPixels(box.caption) + 6 * cw, 24 * cw});
  const int cx = std::min(box.screenCx, clientW + 2 * border), cy = fixedH + bodyH + chrome;
  MessageBoxLayout layout;
  layout.frame = {(box.screenCx - cx) / 2, (box.screenCy - cy) / 2, cx, cy};
  const int bodyTop = cy - border - m.titleBarHeight - ch / 2;
  if (icon) {
    layout.iconForm = MessageBoxLayout::IconForm::Drawn;
    layout.icon = {"", {border + pad, bodyTop - iconSize, iconSize, iconSize}};
  }
  // A text shorter than the icon stands beside its middle.
  const int textTop = bodyTop - (bodyH - shownLines * ch) / 2;
  for (int i = 0; i < shownLines; ++i) {
    layout.lines.push_back({lines[i], {border + textX, textTop - (i + 1) * ch, cx - 2 * border - textX - pad / 2, ch}});
  }
  int x = (cx - buttonsW) / 2;
  for (size_t i = 0; i < box.buttons.size(); ++i) {
    layout.buttons.push_back({box.buttons[i], {x, border + ch / 2, buttonW[i], buttonH}});
    x += buttonW[i] + gap;
  }
  return layout;
}

void Pixels::paintMessageIcon(HWND hwnd, MessageIcon icon) const { PaintIcon(hwnd, icon); }

}  // namespace pm::look
