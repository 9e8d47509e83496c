/*
 * Keeps a list of shown windows, each with its own pixels, and composes the screen from them only
 * when asked. showSurfaces sets which windows exist, their order and their sizes; presentSurface
 * then copies damaged rectangles into the entry with the same id, so a window must be in the list
 * before its presents have any effect. shownMutex_ guards the list and is not held while the base
 * class takes its own lock.
 */
#include "platform/display/pixelheadless.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/display/font.h"

namespace display {
namespace {

constexpr int kColumns = 80, kRows = 25;

// Copies the rectangle of from (clipped to both) into to, at (x, y) from its place in from.
void Blit(const PixelSurface& from, const PixelRect& r, PixelSurface& to, int dx, int dy) {
  // Clipping happens twice, first in the source's coordinates, then in the target's. With a source
  // 10 wide, a target 12 wide, r = {8, 0, 5, 5} and dx = 3, source becomes {8, 0, 2, 5} and target
  // {11, 0, 1, 5}; subtracting dx again gives column 8 to read from.
  const PixelRect source = r.intersect(from.bounds());
  const PixelRect target =
      PixelRect{source.x + dx, source.y + dy, source.cx, source.cy}.intersect(to.bounds());
  for (int y = target.y; y < target.y + target.cy; ++y) {
    std::copy_n(from.row(y - dy) + target.x - dx, target.cx, to.row(y) + target.x);
  }
}

}  // namespace

Metrics HeadlessPixelBackend::FontMetrics() {
  std::string error;
  const BitmapFont* font = SystemFont(&error);
  if (!font) throw std::runtime_error("the pixel display has no system font: " + error);
  return {true, font->averageWidth(), font->height()};
}

HeadlessPixelBackend::HeadlessPixelBackend() : HeadlessPixelBackend(FontMetrics()) {}

HeadlessPixelBackend::HeadlessPixelBackend(int width, int height)
    : HeadlessPixelBackend(FontMetrics(), width, height) {}

// The metrics are fetched before this constructor runs because the size in pixels depends on them:
// a font of 8 x 16 gives 640 x 400.
HeadlessPixelBackend::HeadlessPixelBackend(Metrics metrics)
    : HeadlessPixelBackend(metrics, kColumns * metrics.charWidth, kRows * metrics.charHeight) {}

HeadlessPixelBackend::HeadlessPixelBackend(Metrics metrics, int width, int height)
    : InjectedBackend(width, height), metrics_(metrics) {}

// A window new to the list, or of a new size, shows black until its next present, as a newly
// mapped window does.
void HeadlessPixelBackend::showSurfaces(const std::vector<SurfaceInfo>& windows) {
  std::lock_guard lock(shownMutex_);
  std::vector<Shown> next;
  for (const SurfaceInfo& info : windows) {
    // A window that stays in the list keeps its pixels, matched by id, even when its place in the
    // order changes. They can be moved out because the old list is replaced as a whole below;
    // windows no longer listed lose theirs there.
    auto old = std::find_if(shown_.begin(), shown_.end(), [&info](const Shown& s) { return s.info.id == info.id; });
    Shown entry{info, old != shown_.end() ? std::move(old->pixels) : PixelSurface()};
    if (entry.pixels.width() != info.place.cx || entry.pixels.height() != info.place.cy) {
      entry.pixels.resize(info.place.cx, info.place.cy);
    }
    next.push_back(std::move(entry));
  }
  shown_ = std::move(next);
  ++shows_;
}

int HeadlessPixelBackend::showCount() const {
  std::lock_guard lock(shownMutex_);
  return shows_;
}

void HeadlessPixelBackend::presentSurface(uint32_t id, const PixelSurface& surface,
                                          const std::vector<PixelRect>& damage) {
  {
    std::lock_guard lock(shownMutex_);
    auto it = std::find_if(shown_.begin(), shown_.end(), [id](const Shown& s) { return s.info.id == id; });
    // A present for an id not in the list copies nothing but is still counted.
    if (it != shown_.end()) {
      for (const PixelRect& r : damage) Blit(surface, r, it->pixels, 0, 0);
    }
  }
  countPresent();
}

PixelSurface HeadlessPixelBackend::surface() const {
  PixelSurface screen(width(), height());
  std::lock_guard lock(shownMutex_);
  // The list has the top window first, so it is painted from the back and upper windows cover
  // lower ones. Blit cuts off what lies outside the screen.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    Blit(it->pixels, it->pixels.bounds(), screen, it->info.place.x, it->info.place.y);
  }
  return screen;
}

PixelSurface HeadlessPixelBackend::surface(uint32_t id) const {
  std::lock_guard lock(shownMutex_);
  auto it = std::find_if(shown_.begin(), shown_.end(), [id](const Shown& s) { return s.info.id == id; });
  return it != shown_.end() ? it->pixels : PixelSurface();
}

std::vector<SurfaceInfo> HeadlessPixelBackend::windows() const {
  std::lock_guard lock(shownMutex_);
  std::vector<SurfaceInfo> infos;
  for (const Shown& s : shown_) infos.push_back(s.info);
  return infos;
}

}  // namespace display
