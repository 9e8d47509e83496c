// Help tables read from stored words: the program's own table, and damaged tables.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "platform/help/tables.h"
#include "resources/resources.h"

namespace {

using help::HelpTables;

// Looks a resource up by type and id in the program's own array; the first match wins. The size is
// set only on success, so a caller must test the pointer before reading it.
const void* FromProgram(USHORT type, USHORT id, ULONG* cb) {
  for (USHORT i = 0; i < kestoResources.cResources; ++i) {
    const RESOURCE& r = kestoResources.pResources[i];
    if (r.type == type && r.id == id) {
      *cb = r.cb;
      return r.pData;
    }
  }
  return nullptr;
}

TEST(HelpTables, ProgramTable) {
  HelpTables tables = HelpTables::Load(FromProgram, 1);
  struct Row {
    USHORT window, extended;
  };
  // Several windows may share one panel: 200, 201, 202 and 204 all lead to 200.
  for (Row row : {Row{1, 142}, {3000, 111}, {2000, 112}, {4500, 114}, {4000, 113}, {4300, 122},
                  {4400, 121}, {100, 145}, {4200, 1000}, {4202, 1001}, {204, 200}, {201, 200},
                  {200, 200}, {202, 200}, {4100, 4100}, {4101, 4100}}) {
    EXPECT_TRUE(tables.HasWindow(row.window));
    EXPECT_EQ(tables.ExtendedPanel(row.window), row.extended) << row.window;
  }
  // 203 lies between windows that are listed. An unknown window answers 0 rather than failing, so
  // HasWindow is what tells it from a window without a panel.
  EXPECT_FALSE(tables.HasWindow(203));
  EXPECT_EQ(tables.ExtendedPanel(203), 0);
  // The main menu's items; the help commands without panels of their own give 0.
  std::map<USHORT, USHORT> items = {{110, 110}, {111, 111}, {112, 112}, {113, 113}, {114, 114},
                                    {120, 120}, {121, 121}, {122, 122}, {140, 140}, {141, 0},
                                    {142, 142}, {143, 0},   {144, 0},   {145, 145}, {999, 0}};
  for (auto [item, panel] : items) EXPECT_EQ(tables.ItemPanel(1, item), panel) << item;
  // First a listed window without this item, then an item that window 1 has, asked of an unlisted
  // window.
  EXPECT_EQ(tables.ItemPanel(2000, 1003), 0);
  EXPECT_EQ(tables.ItemPanel(77, 111), 0);
}

// Resources made up by a test, called the way FromProgram is. The pointer handed out is into the
// stored vector, so the map must stay unchanged while it is in use.
struct Words {
  std::map<std::pair<USHORT, USHORT>, std::vector<USHORT>> resources;
  const void* operator()(USHORT type, USHORT id, ULONG* cb) const {
    auto it = resources.find({type, id});
    if (it == resources.end()) return nullptr;
    *cb = ULONG(it->second.size() * sizeof(USHORT));
    return it->second.data();
  }
};

// A row is four words: window, subtable, 0xFFFF here, and extended panel. The 18 words below make
// four rows and half of a fifth.
TEST(HelpTables, DamagedTables) {
  Words words;
  // No closing 0, a half row at the end, a subtable that is missing, one with a bad size word,
  // and one with three words per item.
  words.resources[{RT_HELPTABLE, 1}] = {10, 50, 0xFFFF, 500, 11, 51, 0xFFFF, 501,
                                        12, 52, 0xFFFF, 502, 13, 53, 0xFFFF, 503, 14, 54};
  // The first word is the number of words per item, so 7 leads to 70.
  words.resources[{RT_HELPSUBTABLE, 50}] = {2, 7, 70};
  // One word per item leaves no room for a panel.
  words.resources[{RT_HELPSUBTABLE, 52}] = {1, 7, 72, 0};
  // With three words per item the third is passed over. Read in pairs, 99 would be taken for an
  // item and 8 for its panel.
  words.resources[{RT_HELPSUBTABLE, 53}] = {3, 7, 73, 99, 8, 83, 99, 0};
  HelpTables tables = HelpTables::Load(std::cref(words), 1);
  EXPECT_EQ(tables.ExtendedPanel(10), 500);
  EXPECT_EQ(tables.ItemPanel(10, 7), 70);
  // A missing subtable costs the window its items, not its row.
  EXPECT_EQ(tables.ExtendedPanel(11), 501);
  EXPECT_EQ(tables.ItemPanel(11, 7), 0);
  EXPECT_EQ(tables.ItemPanel(12, 7), 0);
  EXPECT_EQ(tables.ItemPanel(13, 8), 83);
  EXPECT_FALSE(tables.HasWindow(14));
  // A table that is not there gives an empty set of windows.
  EXPECT_FALSE(HelpTables::Load(std::cref(words), 2).HasWindow(10));
}

}  // namespace
