#include "platform/pm/dlgunits.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace pm {
namespace {

LONG Nearest(LONG units, LONG perCell) {
  const LONG doubled = 2 * units + perCell;
  const LONG divisor = 2 * perCell;
  return doubled >= 0 ? doubled / divisor : -((-doubled + divisor - 1) / divisor);
}

bool IsClass(const DLGCONTROL& c, const char* cls) { return c.pszClass && std::strcmp(c.pszClass, cls) == 0; }

bool IsGroupBox(const DLGCONTROL& c) { return IsClass(c, WC_STATIC) && (c.flStyle & 0xFF) == SS_GROUPBOX; }

// The units of a control: [x0, x1) x [y0, y1).
struct UnitBox {
  int x0, y0, x1, y1;
};
UnitBox UnitsOf(const DLGCONTROL& c) { return {c.x, c.y, c.x + c.cx, c.y + c.cy}; }

bool Inside(const UnitBox& inner, const UnitBox& outer) {
  return inner.x0 >= outer.x0 && inner.x1 <= outer.x1 && inner.y0 >= outer.y0 && inner.y1 <= outer.y1;
}

bool CellsOverlap(const CellRect& a, const CellRect& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

int Find(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

LONG UnitsToColumns(LONG units) { return Nearest(units, 4); }
LONG UnitsToRows(LONG units) { return Nearest(units, 8); }

bool IsOneRowControl(const DLGCONTROL& c) {
  if (IsClass(c, WC_ENTRYFIELD) || IsClass(c, WC_BUTTON)) return true;
  return IsClass(c, WC_STATIC) && (c.flStyle & 0xFF) == SS_TEXT;
}

DialogLayout LayoutDialog(const DLGTEMPLATE& dialog) {
  DialogLayout layout;
  layout.cx = std::max<int>(UnitsToColumns(dialog.cx), 4);
  layout.cy = std::max<int>(UnitsToRows(dialog.cy), 3);
  const int n = dialog.pControls ? dialog.cControls : 0;
  const int left = 1, right = layout.cx - 1, bottom = 1, top = layout.cy - 1;  // the inside
  layout.controls.resize(n);

  // Columns: both edges rounded alike, inside the border.
  for (int i = 0; i < n; ++i) {
    const DLGCONTROL& c = dialog.pControls[i];
    CellRect& r = layout.controls[i];
    const int x0 = std::clamp<int>(UnitsToColumns(c.x), left, right - 1);
    const int x1 = std::clamp<int>(UnitsToColumns(c.x + c.cx), x0 + 1, right);
    r.x = x0;
    r.cx = x1 - x0;
  }

  // Rows of one-row controls: those that stand side by side (overlapping by half a row or
  // more in units) share the row of their mean centre.
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  for (int i = 0; i < n; ++i) {
    if (!IsOneRowControl(dialog.pControls[i])) continue;
    for (int j = i + 1; j < n; ++j) {
      if (!IsOneRowControl(dialog.pControls[j])) continue;
      const UnitBox a = UnitsOf(dialog.pControls[i]), b = UnitsOf(dialog.pControls[j]);
      const int overlap = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      const int half = std::min(a.y1 - a.y0, b.y1 - b.y0) / 2;
      if (overlap > 0 && overlap >= half) parent[Find(parent, i)] = Find(parent, j);
    }
  }
  std::vector<long> centreSum(n, 0), members(n, 0);
  for (int i = 0; i < n; ++i) {
    if (!IsOneRowControl(dialog.pControls[i])) continue;
    const DLGCONTROL& c = dialog.pControls[i];
    centreSum[Find(parent, i)] += 2L * c.y + c.cy;  // twice the centre
    ++members[Find(parent, i)];
  }
  for (int i = 0; i < n; ++i) {
    const DLGCONTROL& c = dialog.pControls[i];
    CellRect& r = layout.controls[i];
    if (IsOneRowControl(c)) {
      const int root = Find(parent, i);
      const long twiceCentre = centreSum[root] / members[root];
      r.y = std::clamp<int>(static_cast<int>(twiceCentre / 16), bottom, top - 1);
      r.cy = 1;
    } else {
      const int y0 = std::clamp<int>(UnitsToRows(c.y), bottom, top - 1);
      const int y1 = std::clamp<int>(UnitsToRows(c.y + c.cy), y0 + 1, top);
      r.y = y0;
      r.cy = y1 - y0;
    }
  }

  // Group boxes: at least three rows when they hold one-row items, and those items inside the
  // border lines. A box grows where the rows are free.
  for (int g = 0; g < n; ++g) {
    const DLGCONTROL& gc = dialog.pControls[g];
    if (!IsGroupBox(gc)) continue;
    std::vector<int> items;
    for (int i = 0; i < n; ++i) {
      if (i != g && IsOneRowControl(dialog.pControls[i]) && Inside(UnitsOf(dialog.pControls[i]), UnitsOf(gc))) {
        items.push_back(i);
      }
    }
    if (items.empty()) continue;
    CellRect& box = layout.controls[g];
    auto freeFor = [&](const CellRect& grown) {
      if (grown.y < bottom || grown.y + grown.cy > top) return false;
      for (int i = 0; i < n; ++i) {
        if (i == g || std::find(items.begin(), items.end(), i) != items.end()) continue;
        if (Inside(UnitsOf(dialog.pControls[i]), UnitsOf(gc))) continue;
        if (CellsOverlap(grown, layout.controls[i])) return false;
      }
      return true;
    };
    auto itemsOn = [&](int row) {
      return std::any_of(items.begin(), items.end(), [&](int i) { return layout.controls[i].y == row; });
    };
    // Items on a border line move inside when that needs no more room; else the box grows.
    auto clampedClash = [&] {
      if (box.cy < 3) return true;
      std::vector<CellRect> moved;
      for (int i : items) {
        CellRect r = layout.controls[i];
        r.y = std::clamp(r.y, box.y + 1, box.y + box.cy - 2);
        for (const CellRect& m : moved) {
          if (CellsOverlap(r, m)) return true;
        }
        moved.push_back(r);
      }
      return false;
    };
    for (int guard = 0; guard < 4 && clampedClash(); ++guard) {
      const bool tooLow = box.cy < 3 || itemsOn(box.y);
      const bool tooHigh = box.cy < 3 || itemsOn(box.y + box.cy - 1);
      if (!tooLow && !tooHigh) break;
      CellRect down = box, up = box;
      --down.y, ++down.cy;
      ++up.cy;
      if (tooLow && freeFor(down)) box = down;
      else if (tooHigh && freeFor(up)) box = up;
      else if (freeFor(down)) box = down;
      else if (freeFor(up)) box = up;
      else break;
    }
    for (int i : items) {
      CellRect& r = layout.controls[i];
      if (box.cy >= 3) r.y = std::clamp(r.y, box.y + 1, box.y + box.cy - 2);
      if (box.cx >= 3) {
        const int x0 = std::clamp(r.x, box.x + 1, box.x + box.cx - 2);
        const int x1 = std::clamp(r.x + r.cx, x0 + 1, box.x + box.cx - 1);
        r.x = x0;
        r.cx = x1 - x0;
      }
    }
  }
  return layout;
}

}  // namespace pm
