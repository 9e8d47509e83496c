// The present of the pixel rendition. The caret is laid over its window's surface only while
// the backend takes it, so the surface always holds what the windows painted, and the place of
// the last caret is sent again when it moves.
#include <vector>

#include "platform/pm/look/pixels/pixels.h"
#include "platform/pm/metrics.h"
#include "platform/pm/paint.h"
#include "platform/pm/pixelpaint.h"
#include "platform/pm/surfaces.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

struct Caret {
  HWND root = 0;
  display::PixelRect rect;  // on the root's surface
};

// Empty when the focus shows no cursor.
Caret CaretNow() {
  const State& s = S();
  const Window* f = Find(s.focus);
  if (!f || !f->cursor || !IsShown(*f)) return {};
  const Window* root = Find(SurfaceRootOf(*f));
  auto surface = root ? s.surfaces.find(root->hwnd) : s.surfaces.end();
  if (surface == s.surfaces.end()) return {};
  const SystemMetrics& m = SysMetrics();
  const Rect r = ScreenRect(*f);
  const int dx = r.x0 + f->cursorX, dy = r.y0 + f->cursorY;
  if (!VisibleClip(*f).allows(dx, dy)) return {};
  const display::PixelRect at = OnSurface(*root, {dx, dy, dx + m.caretWidth, dy + m.charHeight});
  return {root->hwnd, at.intersect(surface->second.pixels.bounds())};
}

void Invert(display::PixelSurface& surface, const display::PixelRect& r) {
  for (int y = r.y; y < r.y + r.cy; ++y) {
    display::Pixel* row = surface.row(y);
    for (int x = r.x; x < r.x + r.cx; ++x) row[x] ^= 0xFFFFFF;
  }
}

void PresentOne(display::Backend& backend, HWND root, Surface& surface, const Caret& caret) {
  std::vector<display::PixelRect> damage = std::move(surface.damage);
  surface.damage.clear();
  const display::PixelRect old = surface.caret.intersect(surface.pixels.bounds());
  if (!old.empty()) damage.push_back(old);
  const display::PixelRect now = caret.root == root ? caret.rect : display::PixelRect{};
  if (!now.empty()) {
    Invert(surface.pixels, now);
    damage.push_back(now);
  }
  if (!damage.empty()) backend.presentSurface(root, surface.pixels, damage);
  if (!now.empty()) Invert(surface.pixels, now);
  surface.caret = now;
}

// The desktop shows the icon of the first main window that has one beside the program's windows.
void GiveIcon(display::Backend& backend, const std::vector<display::SurfaceInfo>& shown) {
  for (const display::SurfaceInfo& info : shown) {
    const Window* w = Find(info.id);
    if (info.role != display::SurfaceInfo::Role::Main || !w || !w->frame || !w->frame->icon) continue;
    if (w->frame->icon != S().iconShown) {
      S().iconShown = w->frame->icon;
      backend.setIcon(look::IconImage(*w->frame->icon));
    }
    return;
  }
}

}  // namespace

void PresentPixels(display::Backend& backend) {
  State& s = S();
  std::vector<display::SurfaceInfo> shown = ShownSurfaces();
  DropHiddenSurfaces(shown);
  // A window is shown only once its surface holds what it painted.
  std::erase_if(shown, [&s](const display::SurfaceInfo& i) { return !s.surfaces.contains(i.id); });
  if (shown != s.shownSurfaces) {
    GiveIcon(backend, shown);
    backend.showSurfaces(shown);
    s.shownSurfaces = shown;
  }
  const Caret caret = CaretNow();
  for (auto& [root, surface] : s.surfaces) PresentOne(backend, root, surface, caret);
}

}  // namespace pm
