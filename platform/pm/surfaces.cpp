/*
 * Keeps a pixel surface for top-level windows and turns the window tree into the list of surfaces
 * the backend is told of. The surfaces live in State, keyed by the handle of the desktop child:
 * SurfaceOf makes or resizes one on demand, AddSurfaceDamage collects its changed areas, and
 * DropHiddenSurfaces frees those missing from a list such as ShownSurfaces returns. Windows count
 * y up from the bottom and surfaces count it down from the top, so rectangles are flipped on the
 * way. New damage or a new size sets screenDirty.
 */
#include "platform/pm/surfaces.h"

#include <algorithm>

#include "platform/pm/metrics.h"

namespace pm {
namespace {

// Above this many separate rectangles the damage is replaced by one that encloses them all.
constexpr size_t kMaxDamage = 16;

// The comparisons include equality, so rectangles that merely share an edge count: x 0 with width
// 10 touches one that starts at x 10.
bool Touch(const display::PixelRect& a, const display::PixelRect& b) {
  return a.x <= b.x + b.cx && b.x <= a.x + a.cx && a.y <= b.y + b.cy && b.y <= a.y + a.cy;
}

// A rectangle of the screen (y up) on the screen from its top-left.
display::PixelRect OnScreen(const Rect& r) {
  // The top edge becomes the origin: on a screen 100 high, y 10 to 30 gives y 70 and height 20.
  return {r.x0, ScreenHeight() - r.y1, r.x1 - r.x0, r.y1 - r.y0};
}

// The popup flag is tested first, so a menu with an owner is still a Popup. An owner that no
// longer leads to a top-level window leaves the window Main.
display::SurfaceInfo::Role RoleOf(const Window& w) {
  if (w.popup) return display::SurfaceInfo::Role::Popup;
  return w.owner && TopLevelOf(w.owner) ? display::SurfaceInfo::Role::Owned
                                        : display::SurfaceInfo::Role::Main;
}

display::SurfaceInfo InfoOf(const Window& w) {
  const SystemMetrics& m = SysMetrics();
  display::SurfaceInfo info;
  info.id = w.hwnd;
  // The owner may be a control inside a frame, while the backend is given the top-level window
  // that holds it.
  info.owner = w.owner ? TopLevelOf(w.owner) : 0;
  info.role = RoleOf(w);
  info.place = OnScreen(ScreenRect(w));
  info.title = w.text;
  info.active = S().active == w.hwnd;
  if (w.frame) {
    const FrameInfo& f = *w.frame;
    info.minimized = f.minimized;
    info.maximized = f.maximized;
    if (f.minimized || f.maximized) {
      info.restored = OnScreen({f.restoreX, f.restoreY, f.restoreX + f.restoreCx, f.restoreY + f.restoreCy});
    }
    info.minWidth = m.minFrameCx;
    info.minHeight = m.minFrameCy;
  }
  return info;
}

}  // namespace

// Follows parents and not owners, unlike TopLevelOf, so a popup is its own root and has its own
// surface.
HWND SurfaceRootOf(const Window& w) {
  const Window* a = &w;
  while (a && a->parent != HWND_DESKTOP) a = Find(a->parent);
  return a && a->hwnd != HWND_DESKTOP ? a->hwnd : 0;
}

// Null for an unknown window or one without area. The pointer leads into the surfaces table: it
// survives the adding of other surfaces, but not the erasing of this one.
Surface* SurfaceOf(HWND root) {
  Window* w = Find(root);
  if (!w || w->cx <= 0 || w->cy <= 0) return nullptr;
  Surface& surface = S().surfaces[root];
  if (surface.pixels.width() != w->cx || surface.pixels.height() != w->cy) {
    // What was painted stays where it fits: a change of size invalidates what it changes.
    display::PixelSurface resized(w->cx, w->cy);
    // Rows are copied from the top, so on a resize the top left part is what stays.
    const display::PixelRect kept = resized.bounds().intersect(surface.pixels.bounds());
    for (int y = 0; y < kept.cy; ++y) std::copy_n(surface.pixels.row(y), kept.cx, resized.row(y));
    surface.pixels = std::move(resized);
    surface.damage.assign(1, surface.pixels.bounds());
    surface.caret = {};
    S().screenDirty = true;
  }
  return &surface;
}

// With a root from y 10 to 60, an area from y 40 to 50 starts at row 60 - 50 = 10 of the surface.
display::PixelRect OnSurface(const Window& root, const Rect& r) {
  const Rect at = ScreenRect(root);
  return {r.x0 - at.x0, at.y1 - r.y1, r.x1 - r.x0, r.y1 - r.y0};
}

void AddSurfaceDamage(Surface& surface, const display::PixelRect& r) {
  if (r.empty()) return;
  std::vector<display::PixelRect>& damage = surface.damage;
  display::PixelRect merged = r;
  // Entries that touch the new area are taken out and merged into it: x 0 to 10 and x 10 to 15 of
  // the same height become one rectangle from 0 to 15.
  for (auto it = damage.begin(); it != damage.end();) {
    if (Touch(*it, merged)) {
      merged = merged.unite(*it);
      it = damage.erase(it);
    } else {
      ++it;
    }
  }
  damage.push_back(merged);
  if (damage.size() > kMaxDamage) {
    display::PixelRect all;
    for (const display::PixelRect& d : damage) all = all.unite(d);
    damage.assign(1, all);
  }
  S().screenDirty = true;
}

std::vector<display::SurfaceInfo> ShownSurfaces() {
  std::vector<display::SurfaceInfo> shown;
  for (HWND h : Desktop().children) {
    const Window* w = Find(h);
    // The size test matches the one in SurfaceOf, so a listed window is one that can have a
    // surface.
    if (w && IsShown(*w) && w->cx > 0 && w->cy > 0) shown.push_back(InfoOf(*w));
  }
  return shown;
}

// A window that shows again later gets a fresh surface from SurfaceOf, with its whole area as
// damage.
void DropHiddenSurfaces(const std::vector<display::SurfaceInfo>& shown) {
  std::erase_if(S().surfaces, [&shown](const auto& entry) {
    return std::none_of(shown.begin(), shown.end(),
                        [&entry](const display::SurfaceInfo& i) { return i.id == entry.first; });
  });
}

}  // namespace pm
