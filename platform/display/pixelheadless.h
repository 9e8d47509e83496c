// A pixel backend without a real screen: each top-level window the window system shows keeps a
// surface in memory that tests read, exactly as its window would show it (only the damaged
// rectangles are taken over), and the screen is those windows laid over each other in their
// order on black; input comes from the events tests inject, mouse positions in pixels.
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
  void showSurfaces(const std::vector<SurfaceInfo>& windows) override;
  void presentSurface(uint32_t id, const PixelSurface& surface,
                      const std::vector<PixelRect>& damage) override;

  // What the screen would show now.
  PixelSurface surface() const;
  // What one window shows now; empty when it is not shown.
  PixelSurface surface(uint32_t id) const;
  // The windows shown, the top first.
  std::vector<SurfaceInfo> windows() const;
  // How many times the window system has told the windows.
  int showCount() const;

 private:
  struct Shown {
    SurfaceInfo info;
    PixelSurface pixels;
  };

  explicit HeadlessPixelBackend(Metrics metrics);
  HeadlessPixelBackend(Metrics metrics, int width, int height);
  static Metrics FontMetrics();

  const Metrics metrics_;
  mutable std::mutex shownMutex_;
  std::vector<Shown> shown_;  // the top first
  int shows_ = 0;
};

}  // namespace display
