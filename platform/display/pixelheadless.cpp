/*
 * Keeps an in-memory copy of what was presented, under a mutex separate from the base class's.
 * Construction looks up the font metrics first and derives the size from them when none is given.
 * After that presentPixels copies the damaged rows, and surface returns a copy of the result.
 */
#include "platform/display/pixelheadless.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/display/font.h"

namespace display {
namespace {

constexpr int kColumns = 80, kRows = 25;

}  // namespace

Metrics HeadlessPixelBackend::FontMetrics() {
  std::string error;
  const BitmapFont* font = SystemFont(&error);
  if (!font) throw std::runtime_error("the pixel display has no system font: " + error);
  return {true, font->cellWidth(), font->cellHeight()};
}

HeadlessPixelBackend::HeadlessPixelBackend() : HeadlessPixelBackend(FontMetrics()) {}

HeadlessPixelBackend::HeadlessPixelBackend(int width, int height)
    : HeadlessPixelBackend(FontMetrics(), width, height) {}

// A font of 8 by 16 pixels gives a screen of 640 by 400.
HeadlessPixelBackend::HeadlessPixelBackend(Metrics metrics)
    : HeadlessPixelBackend(metrics, kColumns * metrics.charWidth, kRows * metrics.charHeight) {}

HeadlessPixelBackend::HeadlessPixelBackend(Metrics metrics, int width, int height)
    : InjectedBackend(width, height), metrics_(metrics), shown_(width, height) {}

void HeadlessPixelBackend::presentPixels(const PixelSurface& surface,
                                         const std::vector<PixelRect>& damage) {
  {
    std::lock_guard lock(shownMutex_);
    // Clipping to both surfaces keeps the row copies in range when their sizes differ.
    const PixelRect area = surface.bounds().intersect(shown_.bounds());
    for (const PixelRect& rect : damage) {
      const PixelRect r = rect.intersect(area);
      for (int y = r.y; y < r.y + r.cy; ++y) {
        std::copy_n(surface.row(y) + r.x, r.cx, shown_.row(y) + r.x);
      }
    }
  }
  countPresent();
}

// Resizes the surface before the Resize event is queued, so a loop woken by the event already
// presents into the new size.
void HeadlessPixelBackend::setSize(int width, int height) {
  {
    std::lock_guard lock(shownMutex_);
    shown_.resize(width, height);
  }
  InjectedBackend::setSize(width, height);
}

PixelSurface HeadlessPixelBackend::surface() const {
  std::lock_guard lock(shownMutex_);
  return shown_;
}

}  // namespace display
