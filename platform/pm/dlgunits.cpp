#include "platform/pm/dlgunits.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <string>

namespace pm {
namespace {

LONG Nearest(LONG units, LONG perCell) {
  const LONG doubled = 2 * units + perCell;
  const LONG divisor = 2 * perCell;
  return doubled >= 0 ? doubled / divisor : -((-doubled + divisor - 1) / divisor);
}

// A size in whole cells: the nearest, halves down, at least one. Halves down keep a row of
// touching controls inside the border that their units fit in.
int SizeCells(LONG units, LONG perCell) {
  return std::max<int>(1, static_cast<int>((2 * units + perCell - 1) / (2 * perCell)));
}

// Pitches half a unit apart count as one (twice the units here): templates are laid out by hand.
constexpr int kTwicePitchTolerance = 1;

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

// Something placed by rows: a group box, or the one-row controls that share a row.
struct Placed {
  std::vector<int> members;
  int twiceUnits;  // its reference line (a box's top edge, a row's centre), twice, in units
  int x0, x1;      // units
  int box;         // the group box it stands in, -1 for none
  int row;         // the cell row of the reference line
};

// A run: placed things one below the other in one column and one container, evenly spaced in
// units. A run takes one whole pitch in cells: its pitch rounded, or rounded down when that
// would not fit, and runs of one pitch in units take one pitch in cells.
class Runs {
 public:
  // items from the top down; lowest(i) the lowest row item i may take; minPitch the rows
  // the items need each.
  template <typename Lowest>
  static void Place(std::vector<Placed>& items, int minPitch, Lowest lowest) {
    std::vector<Run> runs = Find(items);
    std::map<int, int> chosen;  // twice the pitch in units -> rows
    for (Run& run : runs) {
      run.rows = Fitting(items, run, minPitch, lowest);
      auto [it, fresh] = chosen.emplace(run.twicePitch, run.rows);
      if (!fresh) it->second = std::min(it->second, run.rows);
    }
    for (const Run& run : runs) {
      const int rows = chosen[run.twicePitch];
      for (size_t k = 1; k < run.members.size(); ++k) {
        items[run.members[k]].row = items[run.members[0]].row - static_cast<int>(k) * rows;
      }
    }
  }

 private:
  struct Run {
    std::vector<size_t> members;
    int twicePitch = 0;
    int floorRow = INT_MIN;  // the row of the next thing below in the column, not in the run
    int rows = 1;
  };

  static bool SameColumn(const Placed& a, const Placed& b) { return a.box == b.box && a.x0 < b.x1 && b.x0 < a.x1; }

  // The next item below i in its column, or npos.
  static size_t Below(const std::vector<Placed>& items, size_t i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (SameColumn(items[i], items[j]) && items[j].twiceUnits < items[i].twiceUnits) return j;
    }
    return std::string::npos;
  }

  static std::vector<Run> Find(const std::vector<Placed>& items) {
    std::vector<Run> runs;
    std::vector<bool> used(items.size(), false);
    for (size_t start = 0; start < items.size(); ++start) {
      if (used[start]) continue;
      Run run;
      run.members.push_back(start);
      size_t next = Below(items, start);
      if (next != std::string::npos) run.twicePitch = items[start].twiceUnits - items[next].twiceUnits;
      while (next != std::string::npos && !used[next]) {
        const int step = items[run.members.back()].twiceUnits - items[next].twiceUnits;
        if (std::abs(step - run.twicePitch) > kTwicePitchTolerance) {
          run.floorRow = items[next].row;
          break;
        }
        run.members.push_back(next);
        next = Below(items, next);
      }
      // Three make an even spacing; two are placed each by its own units.
      if (run.members.size() < 3) continue;
      for (size_t m : run.members) used[m] = true;
      const int k = static_cast<int>(run.members.size()) - 1;
      run.twicePitch = (items[start].twiceUnits - items[run.members.back()].twiceUnits + k / 2) / k;
      runs.push_back(run);
    }
    return runs;
  }

  template <typename Lowest>
  static int Fitting(const std::vector<Placed>& items, const Run& run, int minPitch, Lowest lowest) {
    const int anchor = items[run.members[0]].row;
    auto fits = [&](int rows) {
      for (size_t k = 0; k < run.members.size(); ++k) {
        const int row = anchor - static_cast<int>(k) * rows;
        if (row < lowest(items[run.members[k]]) || row <= run.floorRow) return false;
      }
      return true;
    };
    const int rounded = std::max<int>(minPitch, Nearest(run.twicePitch, 16));
    if (fits(rounded)) return rounded;
    const int down = std::max(minPitch, run.twicePitch / 16);
    return fits(down) ? down : minPitch;
  }
};

class Builder {
 public:
  Builder(const DLGTEMPLATE& dialog, DialogLayout& layout)
      : dialog_(dialog), layout_(layout), n_(dialog.pControls ? dialog.cControls : 0) {
    right_ = layout.cx - 1;
    top_ = layout.cy - 1;
    layout_.controls.resize(n_);
    FindContainers();
  }

  void Build() {
    Columns();
    BlockRows();
    LineRows();
    FitGroupBoxes();
    KeepRowNeighboursApart();
  }

 private:
  const DLGCONTROL& C(int i) const { return dialog_.pControls[i]; }
  CellRect& R(int i) { return layout_.controls[i]; }

  void FindContainers() {
    box_.assign(n_, -1);
    for (int i = 0; i < n_; ++i) {
      for (int g = 0; g < n_; ++g) {
        if (g == i || !IsGroupBox(C(g)) || !Inside(UnitsOf(C(i)), UnitsOf(C(g)))) continue;
        const int best = box_[i];
        if (best < 0 || C(g).cx * C(g).cy < C(best).cx * C(best).cy) box_[i] = g;
      }
    }
  }

  // The left edge to the nearest column (left edges a unit apart are taken as one, the more
  // common), the width to whole columns.
  void Columns() {
    std::map<int, int> count;
    for (int i = 0; i < n_; ++i) ++count[C(i).x];
    for (int i = 0; i < n_; ++i) {
      int x = C(i).x;
      for (int other : {C(i).x - 1, C(i).x + 1}) {
        auto it = count.find(other);
        if (it != count.end() && (it->second > count[x] || (it->second == count[x] && other < x))) x = other;
      }
      const int x0 = std::clamp<int>(Nearest(x, 4), left_, right_ - 1);
      R(i).x = x0;
      R(i).cx = std::clamp(SizeCells(C(i).cx, 4), 1, right_ - x0);
    }
  }

  // Lists, group boxes and icons: the bottom edge to the nearest row, the height to whole rows;
  // group boxes of one size evenly spaced in a column stay so.
  void BlockRows() {
    std::vector<Placed> boxes;
    for (int i = 0; i < n_; ++i) {
      if (IsOneRowControl(C(i))) continue;
      const int y0 = std::clamp<int>(Nearest(C(i).y, 8), bottom_, top_ - 1);
      R(i).y = y0;
      R(i).cy = std::clamp(SizeCells(C(i).cy, 8), 1, top_ - y0);
      if (IsGroupBox(C(i))) boxes.push_back({{i}, 2 * (C(i).y + C(i).cy), C(i).x, C(i).x + C(i).cx, box_[i], y0 + R(i).cy});
    }
    std::sort(boxes.begin(), boxes.end(), [](const Placed& a, const Placed& b) { return a.twiceUnits > b.twiceUnits; });
    // Boxes of one height in cells make runs; the pitch keeps them apart.
    std::map<int, std::vector<Placed>> byHeight;
    for (const Placed& p : boxes) byHeight[R(p.members[0]).cy].push_back(p);
    for (auto& [height, column] : byHeight) {
      Runs::Place(column, height, [&, height = height](const Placed&) { return bottom_ + height; });
      for (const Placed& p : column) R(p.members[0]).y = p.row - height;
    }
  }

  // One-row controls that stand side by side in one container (overlapping by half a row or
  // more in units) share a row, at their mean centre; evenly spaced rows stay so.
  void LineRows() {
    std::vector<int> parent(n_);
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n_; ++i) {
      if (!IsOneRowControl(C(i))) continue;
      for (int j = i + 1; j < n_; ++j) {
        if (!IsOneRowControl(C(j)) || box_[i] != box_[j]) continue;
        const UnitBox a = UnitsOf(C(i)), b = UnitsOf(C(j));
        const int overlap = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
        const int half = std::min(a.y1 - a.y0, b.y1 - b.y0) / 2;
        if (overlap > 0 && overlap >= half) parent[Find(parent, i)] = Find(parent, j);
      }
    }
    std::map<int, Placed> groups;
    for (int i = 0; i < n_; ++i) {
      if (!IsOneRowControl(C(i))) continue;
      Placed& g = groups.try_emplace(Find(parent, i), Placed{{}, 0, C(i).x, C(i).x + C(i).cx, box_[i], 0}).first->second;
      g.members.push_back(i);
      g.twiceUnits += 2 * C(i).y + C(i).cy;
      g.x0 = std::min<int>(g.x0, C(i).x);
      g.x1 = std::max<int>(g.x1, C(i).x + C(i).cx);
    }
    std::vector<Placed> rows;
    for (auto& [root, g] : groups) {
      g.twiceUnits /= static_cast<int>(g.members.size());
      g.row = std::clamp(g.twiceUnits / 16, bottom_, top_ - 1);
      rows.push_back(g);
    }
    std::sort(rows.begin(), rows.end(), [](const Placed& a, const Placed& b) { return a.twiceUnits > b.twiceUnits; });
    Runs::Place(rows, 1, [&](const Placed& p) { return LowestRow(p); });
    for (const Placed& g : rows) {
      for (int i : g.members) {
        R(i).y = std::clamp(g.row, bottom_, top_ - 1);
        R(i).cy = 1;
      }
    }
  }

  // The lowest row a row of controls may take: inside its group box, above the lists below it.
  int LowestRow(const Placed& p) {
    int lowest = p.box < 0 ? bottom_ : R(p.box).y + 1;
    for (int i = 0; i < n_; ++i) {
      if (IsOneRowControl(C(i)) || IsGroupBox(C(i)) || 2 * (C(i).y + C(i).cy) > p.twiceUnits) continue;
      if (C(i).x < p.x1 && p.x0 < C(i).x + C(i).cx) lowest = std::max(lowest, R(i).y + R(i).cy);
    }
    return lowest;
  }

  // Group boxes: at least three rows when they hold one-row items, and those items inside the
  // border lines. A box grows where the rows are free.
  void FitGroupBoxes() {
    for (int g = 0; g < n_; ++g) {
      if (!IsGroupBox(C(g))) continue;
      std::vector<int> items;
      for (int i = 0; i < n_; ++i) {
        if (i != g && IsOneRowControl(C(i)) && Inside(UnitsOf(C(i)), UnitsOf(C(g)))) items.push_back(i);
      }
      if (!items.empty()) FitGroupBox(g, items);
    }
  }

  void FitGroupBox(int g, const std::vector<int>& items) {
    CellRect& box = R(g);
    auto freeFor = [&](const CellRect& grown) {
      if (grown.y < bottom_ || grown.y + grown.cy > top_) return false;
      for (int i = 0; i < n_; ++i) {
        // The box's items, and whatever else stands in it, go with it.
        if (i == g || Inside(UnitsOf(C(i)), UnitsOf(C(g)))) continue;
        if (CellsOverlap(grown, R(i))) return false;
      }
      return true;
    };
    auto itemsOn = [&](int row) {
      return std::any_of(items.begin(), items.end(), [&](int i) { return R(i).y == row; });
    };
    // Items on a border line move inside when that needs no more room; else the box grows.
    auto clampedClash = [&] {
      if (box.cy < 3) return true;
      std::vector<CellRect> moved;
      for (int i : items) {
        CellRect r = R(i);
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
      CellRect& r = R(i);
      if (box.cy >= 3) r.y = std::clamp(r.y, box.y + 1, box.y + box.cy - 2);
      if (box.cx >= 3) {
        const int x0 = std::clamp(r.x, box.x + 1, box.x + box.cx - 2);
        const int x1 = std::clamp(r.x + r.cx, x0 + 1, box.x + box.cx - 1);
        r.x = x0;
        r.cx = x1 - x0;
      }
    }
  }

  // Controls on one row that do not overlap in units do not overlap in cells: the left one
  // gives way.
  void KeepRowNeighboursApart() {
    for (int i = 0; i < n_; ++i) {
      for (int j = 0; j < n_; ++j) {
        if (i == j || IsGroupBox(C(i)) || IsGroupBox(C(j)) || C(i).x + C(i).cx > C(j).x) continue;
        CellRect &a = R(i), &b = R(j);
        if (CellsOverlap(a, b) && a.x < b.x) a.cx = std::max(1, b.x - a.x);
      }
    }
  }

  const DLGTEMPLATE& dialog_;
  DialogLayout& layout_;
  int n_;
  int left_ = 1, right_ = 0, bottom_ = 1, top_ = 0;  // the inside: [left, right) x [bottom, top)
  std::vector<int> box_;                              // the smallest group box around each control
};

}  // namespace

LONG UnitsToColumns(LONG units) { return Nearest(units, 4); }
LONG UnitsToRows(LONG units) { return Nearest(units, 8); }

bool IsOneRowControl(const DLGCONTROL& c) {
  if (IsClass(c, WC_ENTRYFIELD) || IsClass(c, WC_BUTTON)) return true;
  return IsClass(c, WC_STATIC) && (c.flStyle & 0xFF) == SS_TEXT;
}

DialogLayout CellLayout(const DLGTEMPLATE& dialog) {
  DialogLayout layout;
  layout.cx = std::max<int>(UnitsToColumns(dialog.cx), 4);
  layout.cy = std::max<int>(UnitsToRows(dialog.cy), 3);
  Builder(dialog, layout).Build();
  return layout;
}

}  // namespace pm
