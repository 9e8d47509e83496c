// Where top-level frames stand: kept reachable on the screen, and when the screen changes size
// each placed again by the rule it was placed with, not moved on from wherever the last size
// pushed it, so that a round of sizes that ends where it began leaves every window where it was.
#include "platform/pm/placement.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/pm/framegeometry.h"
#include "platform/pm/metrics.h"
#include "platform/pm/windows.h"

namespace pm {
namespace {

int gUserPlacements = 0;

}  // namespace

UserPlacement::UserPlacement() { ++gUserPlacements; }
UserPlacement::~UserPlacement() { --gUserPlacements; }
bool UserIsPlacing() { return gUserPlacements > 0; }

void KeepReachable(Window& w, bool userMoving) {
  if (w.parent != HWND_DESKTOP || !w.frame || w.frame->minimized || w.frame->maximized) return;
  const int width = Desktop().cx, height = Desktop().cy;
  if (!userMoving) {
    w.x = std::clamp(w.x, 0, std::max(0, width - w.cx));
    w.y = std::clamp(w.y, std::min(0, height - w.cy), height - w.cy);
    return;
  }
  // Part of the title bar stays on the screen: a grip of it at a side, its top line at the bottom.
  const int grip = std::min({w.cx, SysMetrics().titleGrip, width});
  const int line = CellsHigh(1);
  w.x = std::clamp(w.x, grip - w.cx, std::max(grip - w.cx, width - grip));
  w.y = std::clamp(w.y, line - w.cy, std::max(line - w.cy, height - w.cy));
}

namespace {

// The place of a frame that is neither minimized nor maximized.
Rect NormalRect(const Window& w) {
  const FrameInfo& f = *w.frame;
  if (f.minimized || f.maximized) {
    return {f.restoreX, f.restoreY, f.restoreX + f.restoreCx, f.restoreY + f.restoreCy};
  }
  return {w.x, w.y, w.x + w.cx, w.y + w.cy};
}

// What a window it owns is centred on: the frame as it stands, or while it is an icon, where it
// is restored to.
Rect OwnerArea(const Window& owner) {
  if (owner.frame->minimized) return NormalRect(owner);
  return {owner.x, owner.y, owner.x + owner.cx, owner.y + owner.cy};
}

Rect ScreenArea() { return {0, 0, Desktop().cx, Desktop().cy}; }

// The top-level frame that owns this one, or null.
Window* OwnerFrame(const Window& w) {
  if (!w.owner) return nullptr;
  Window* owner = Find(TopLevelOf(w.owner));
  return owner && owner != &w && owner->frame && owner->parent == HWND_DESKTOP ? owner : nullptr;
}

// Half, rounded down for negative values too.
int Half(int twice) { return twice >= 0 ? twice / 2 : -((1 - twice) / 2); }

void CentreOn(Placement& p, const Rect& r, const Rect& reference, Anchor anchor) {
  p.anchor = anchor;
  p.dx = (r.x0 + r.x1) - (reference.x0 + reference.x1);
  p.dy = (r.y0 + r.y1) - (reference.y0 + reference.y1);
}

// The lower left corner that the placement gives a frame of this size; false when it has none.
bool Target(const Window& w, int cx, int cy, int* x, int* y) {
  const Placement& p = w.frame->placement;
  Rect reference = ScreenArea();
  switch (p.anchor) {
    case Anchor::kNone:
      return false;
    case Anchor::kTopLeft:
      *x = p.dx;
      *y = Desktop().cy - p.dy - cy;
      return true;
    case Anchor::kOwnerCentre: {
      const Window* owner = OwnerFrame(w);
      if (!owner) return false;
      reference = OwnerArea(*owner);
      break;
    }
    case Anchor::kScreenCentre:
      break;
  }
  *x = Half(reference.x0 + reference.x1 + p.dx - cx);
  *y = Half(reference.y0 + reference.y1 + p.dy - cy);
  return true;
}

void PlaceAgain(Window& w) {
  FrameInfo& f = *w.frame;
  const Rect r = NormalRect(w);
  int x = r.x0, y = r.y0;
  const bool placed = Target(w, r.x1 - r.x0, r.y1 - r.y0, &x, &y);
  if (f.minimized || f.maximized) {
    // Where it is restored to: the restore keeps it on the screen.
    f.restoreX = x, f.restoreY = y;
    if (f.maximized) PlaceMaximized(w);
    return;
  }
  w.x = x, w.y = y;
  KeepReachable(w, placed && f.placement.byUser);
}

int OwnerDepth(const Window& w) {
  int depth = 0;
  for (const Window* o = OwnerFrame(w); o && depth < 64; o = OwnerFrame(*o)) ++depth;
  return depth;
}

}  // namespace

void NotePlacement(Window& w, bool byUser) {
  if (w.parent != HWND_DESKTOP || !w.frame) return;
  Placement& p = w.frame->placement;
  const Rect r = NormalRect(w);
  p.byUser = byUser;
  if (const Window* owner = byUser ? nullptr : OwnerFrame(w)) {
    CentreOn(p, r, OwnerArea(*owner), Anchor::kOwnerCentre);
    return;
  }
  p.anchor = Anchor::kTopLeft;
  p.dx = r.x0;
  p.dy = Desktop().cy - r.y1;
}

void KeepCentredOnScreen(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || w->parent != HWND_DESKTOP || !w->frame) return;
  Placement& p = w->frame->placement;
  p.byUser = false;
  CentreOn(p, NormalRect(*w), ScreenArea(), Anchor::kScreenCentre);
}

void PlaceFramesAgain() {
  std::vector<std::pair<int, HWND>> frames;
  for (HWND h : Desktop().children) {
    if (const Window* w = Find(h); w && w->frame) frames.emplace_back(OwnerDepth(*w), h);
  }
  std::stable_sort(frames.begin(), frames.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, h] : frames) {
    if (Window* w = Find(h)) {
      PlaceAgain(*w);
      LayoutFrame(h);
    }
  }
}

}  // namespace pm
