/*
 * Holds a screen as one vector of cells, row after row from the top, so the cell at (x, y) is
 * found at y * width + x. Resizing reassigns the vector, after which references taken from at()
 * are no longer valid.
 */
#include <stdexcept>

#include "platform/display/backend.h"
#include "platform/display/text.h"

namespace display {

CellBuffer::CellBuffer(int width, int height) : width_(0), height_(0) { resize(width, height); }

// Nothing of the old contents is kept. A negative size becomes 0, which leaves a buffer that
// contains no position.
void CellBuffer::resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
}

bool CellBuffer::contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

Cell& CellBuffer::at(int x, int y) {
  if (!contains(x, y)) throw std::out_of_range("cell outside the buffer");
  return cells_[static_cast<size_t>(y) * width_ + x];
}

const Cell& CellBuffer::at(int x, int y) const {
  if (!contains(x, y)) throw std::out_of_range("cell outside the buffer");
  return cells_[static_cast<size_t>(y) * width_ + x];
}

std::string CellBuffer::rowText(int y) const {
  std::string row;
  // A row off the buffer gives an empty string, where at() would throw.
  if (y < 0 || y >= height_) return row;
  for (int x = 0; x < width_; ++x) {
    const Cell& cell = at(x, y);
    if (cell.wideTail) continue;
    AppendUtf8(row, cell.ch);
    for (char32_t mark : cell.marks) {
      if (mark == 0) break;
      AppendUtf8(row, mark);
    }
  }
  return row;
}

}  // namespace display
