// A sequence kept in one array with a movable gap: inserting or erasing next to where the
// last change happened is O(1), so taking entry 0 again and again, appending, and erasing
// entries in ascending order (the way selected entries are excluded) are all amortised O(1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pm::controls {

template <typename T>
class GapBuffer {
 public:
  size_t size() const { return buffer_.size() - (gapEnd_ - gapStart_); }
  bool empty() const { return size() == 0; }

  T& operator[](size_t i) { return buffer_[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)]; }
  const T& operator[](size_t i) const {
    return buffer_[i < gapStart_ ? i : i + (gapEnd_ - gapStart_)];
  }

  void insert(size_t at, T value) {
    if (gapStart_ == gapEnd_) Grow();
    MoveGap(at);
    buffer_[gapStart_++] = std::move(value);
  }

  void erase(size_t at) {
    MoveGap(at);
    buffer_[gapEnd_++] = T{};
  }

  void clear() {
    buffer_.clear();
    gapStart_ = gapEnd_ = 0;
  }

 private:
  void MoveGap(size_t at) {
    // An empty gap moves for free; moving entries onto themselves would empty them.
    if (gapStart_ == gapEnd_) {
      gapStart_ = gapEnd_ = at;
      return;
    }
    const auto b = buffer_.begin();
    if (at < gapStart_) {
      std::move_backward(b + static_cast<std::ptrdiff_t>(at), b + static_cast<std::ptrdiff_t>(gapStart_),
                         b + static_cast<std::ptrdiff_t>(gapEnd_));
      gapEnd_ -= gapStart_ - at;
      gapStart_ = at;
    } else if (at > gapStart_) {
      const size_t count = at - gapStart_;
      std::move(b + static_cast<std::ptrdiff_t>(gapEnd_), b + static_cast<std::ptrdiff_t>(gapEnd_ + count),
                b + static_cast<std::ptrdiff_t>(gapStart_));
      gapStart_ += count;
      gapEnd_ += count;
    }
  }

  void Grow() {
    const size_t count = size();
    std::vector<T> bigger(std::max<size_t>(16, count * 2));
    for (size_t i = 0; i < count; ++i) bigger[i] = std::move((*this)[i]);
    buffer_ = std::move(bigger);
    gapStart_ = count;
    gapEnd_ = buffer_.size();
  }

  std::vector<T> buffer_;
  size_t gapStart_ = 0;
  size_t gapEnd_ = 0;
};

}  // namespace pm::controls
