/*
 * Reads the help table into maps and answers panel lookups from them. Load walks the table's rows
 * and fetches the subtables they name; ItemPanel then goes from window to subtable to item, and
 * gives 0 as soon as a step finds nothing.
 */
#include "platform/help/tables.h"

namespace help {

HelpTables HelpTables::Load(const ResourceLoader& load, USHORT tableId) {
  HelpTables tables;
  ULONG cb = 0;
  auto* words = static_cast<const USHORT*>(load(RT_HELPTABLE, tableId, &cb));
  if (!words) return tables;
  size_t count = cb / sizeof(USHORT);
  for (size_t i = 0; i + 4 <= count && words[i] != 0; i += 4) {
    USHORT window = words[i], subtable = words[i + 1];
    // emplace keeps the first row of a window that occurs twice.
    tables.rows_.emplace(window, Row{subtable, words[i + 3]});
    // Rows may share a subtable; once read, it isn't loaded again.
    if (tables.subtables_.count(subtable)) continue;
    ULONG subCb = 0;
    auto* sub = static_cast<const USHORT*>(load(RT_HELPSUBTABLE, subtable, &subCb));
    if (sub) tables.subtables_[subtable] = ReadSubtable(sub, subCb / sizeof(USHORT));
  }
  return tables;
}

// The first word is the number of words per item (at least the id and the panel).
std::map<USHORT, USHORT> HelpTables::ReadSubtable(const USHORT* words, size_t count) {
  std::map<USHORT, USHORT> items;
  // Fewer than 2 words per item would leave no panel to read, and a step of 0 would never advance
  // the loop.
  if (count == 0 || words[0] < 2) return items;
  size_t per = words[0];
  for (size_t i = 1; i + per <= count && words[i] != 0; i += per) items.emplace(words[i], words[i + 1]);
  return items;
}

USHORT HelpTables::ExtendedPanel(USHORT window) const {
  auto row = rows_.find(window);
  return row == rows_.end() ? 0 : row->second.extendedPanel;
}

USHORT HelpTables::ItemPanel(USHORT window, USHORT item) const {
  auto row = rows_.find(window);
  if (row == rows_.end()) return 0;
  auto sub = subtables_.find(row->second.subtable);
  if (sub == subtables_.end()) return 0;
  auto it = sub->second.find(item);
  return it == sub->second.end() ? 0 : it->second;
}

}  // namespace help
