/*
 * Keeps a copy of the last presented buffer for reading back as text or cells. shownMutex_ guards
 * that copy, so readers see a whole screen, never a half-copied one.
 */
#include "platform/display/headless.h"

namespace display {

HeadlessBackend::HeadlessBackend(int width, int height)
    : InjectedBackend(width, height), shown_(width, height) {}

void HeadlessBackend::present(const CellBuffer& buffer) {
  {
    std::lock_guard lock(shownMutex_);
    shown_ = buffer;
  }
  // Counted after the copy is complete and the lock released.
  countPresent();
}

std::vector<std::string> HeadlessBackend::screenLines() const {
  std::lock_guard lock(shownMutex_);
  std::vector<std::string> lines;
  for (int y = 0; y < shown_.height(); ++y) lines.push_back(shown_.rowText(y));
  return lines;
}

std::string HeadlessBackend::line(int y) const {
  std::lock_guard lock(shownMutex_);
  return shown_.rowText(y);
}

Cell HeadlessBackend::cell(int x, int y) const {
  std::lock_guard lock(shownMutex_);
  // Positions outside the screen give a default blank cell instead of the exception at would
  // throw.
  return shown_.contains(x, y) ? shown_.at(x, y) : Cell{};
}

}  // namespace display
