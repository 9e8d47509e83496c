// A pixel backend without a window: what is presented lands in a surface in memory that tests
// read, exactly as a window would show it (only the damaged rectangles are taken over); input
// comes from the events tests inject, mouse positions in pixels.
#pragma once

#include <mutex>
#include <vector>

#include "platform/display/injected.h"

namespace display {

class HeadlessPixelBackend : public InjectedBackend {
 public:
  // 80 x 25 cells of the system font; throws std::runtime_error when no system font is found.
  HeadlessPixelBackend();
  HeadlessPixelBackend(int width, int height);

  Metrics metrics() const override { return metrics_; }
  // The pixel rendition shows nothing of a cell buffer.
  void present(const CellBuffer& /*buffer*/) override {}
  void presentPixels(const PixelSurface& surface, const std::vector<PixelRect>& damage) override;
  // A new size starts black, as a newly mapped window does.
  void setSize(int width, int height) override;

  // What the window would show now.
  PixelSurface surface() const;

 private:
  explicit HeadlessPixelBackend(Metrics metrics);
  HeadlessPixelBackend(Metrics metrics, int width, int height);
  static Metrics FontMetrics();

  const Metrics metrics_;
  mutable std::mutex shownMutex_;
  PixelSurface shown_;
};

}  // namespace display
