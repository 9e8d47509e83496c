// The help table and its subtables, read from their stored words: for each window id, the
// subtable of its items' panels and its extended-help panel.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "platform/pmwin.h"

namespace help {

class HelpTables {
 public:
  // Gives the words of a resource (type, id) and their size in bytes, or null.
  using ResourceLoader = std::function<const void*(USHORT type, USHORT id, ULONG* cb)>;

  // The table's rows, up to its 0 word or the end of the resource; a row that names a missing
  // subtable keeps its extended-help panel.
  static HelpTables Load(const ResourceLoader& load, USHORT tableId);

  bool HasWindow(USHORT window) const { return rows_.count(window) != 0; }
  // 0 when the window has no row.
  USHORT ExtendedPanel(USHORT window) const;
  // The panel of an item of the window, 0 when the subtable has none for it.
  USHORT ItemPanel(USHORT window, USHORT item) const;

 private:
  struct Row {
    USHORT subtable;
    USHORT extendedPanel;
  };
  static std::map<USHORT, USHORT> ReadSubtable(const USHORT* words, size_t count);

  std::map<USHORT, Row> rows_;
  std::map<USHORT, std::map<USHORT, USHORT>> subtables_;
};

}  // namespace help
