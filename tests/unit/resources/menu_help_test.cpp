// The menu bar, the help table words and the module's list of resources.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/kestodlg.h"
#include "unit/resources/find_resource.h"

namespace {

// One menu item as the test wants it. ExpectItems compares id only where text is set, so the 0
// given as the separator's id is a filler and is not checked.
struct ExpectedItem {
  SHORT id;
  USHORT style;
  USHORT attribute;
  const char* text;  // null for the separator
};

// Checks one level of the menu; each submenu needs a call of its own. A wrong count ends this
// helper before the loop, so items is never read past its end, but the calling test goes on to its
// next call.
void ExpectItems(const MENUITEMTEMPLATE* items, USHORT count,
                 const std::vector<ExpectedItem>& want) {
  ASSERT_EQ(count, want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(items[i].afStyle, want[i].style);
    EXPECT_EQ(items[i].afAttribute, want[i].attribute);
    if (want[i].text) {
      EXPECT_EQ(items[i].id, want[i].id);
      EXPECT_STREQ(items[i].pszText, want[i].text);
    } else {
      EXPECT_EQ(items[i].pszText, nullptr);
    }
  }
}

TEST(MainMenu, BarAndSubmenus) {
  auto* menu = static_cast<const MENUTEMPLATE*>(FindResource(RT_MENU, 1));
  ASSERT_NE(menu, nullptr);
  const USHORT sub = MIS_TEXT | MIS_SUBMENU;
  ExpectItems(menu->pItems, menu->cItems,
              {{110, sub, 0, "~File"}, {120, sub, 0, "~Disk"},
               {140, USHORT(sub | MIS_BUTTONSEPARATOR), 0, "~Help"}});
  ExpectItems(menu->pItems[0].pSubmenu, menu->pItems[0].cSubmenu,
              {{111, MIS_TEXT, 0, "~Text Search..."},
               {112, MIS_TEXT, 0, "~File Search..."},
               {113, MIS_TEXT, 0, "~Delete Files..."},
               {114, MIS_TEXT, 0, "~Attributes..."}});
  ExpectItems(menu->pItems[1].pSubmenu, menu->pItems[1].cSubmenu,
              {{121, MIS_TEXT, 0, "~Statistics..."}, {122, MIS_TEXT, 0, "~Delete Tree..."}});
  // The separator's style and MIA_DISABLED are compared like those of the other rows, and its text
  // has to be a null pointer, not an empty string.
  ExpectItems(menu->pItems[2].pSubmenu, menu->pItems[2].cSubmenu,
              {{141, MIS_TEXT, 0, "~Help For Help..."},
               {142, MIS_TEXT, 0, "~Extended Help..."},
               {143, MIS_TEXT, 0, "~Keys Help..."},
               {144, MIS_TEXT, 0, "Help ~Index..."},
               {0, MIS_SEPARATOR, MIA_DISABLED, nullptr},
               {145, MIS_TEXT, 0, "~About..."}});
}

// Copies a resource out as 16-bit words, taking the length from the byte count FindResource
// stores: 8 bytes give 4 words. A missing resource gives an empty vector, so the caller's
// comparison fails instead of reading through null.
std::vector<USHORT> Words(USHORT type, USHORT id) {
  ULONG cb = 0;
  auto* words = static_cast<const USHORT*>(FindResource(type, id, &cb));
  if (!words) return {};
  return std::vector<USHORT>(words, words + cb / sizeof(USHORT));
}

TEST(HelpTable, StoredWords) {
  // Each row holds the first, second and fourth word of an entry; the loop below puts 0xFFFF in as
  // the third. {1, 1, 142} is therefore stored as 1, 1, 0xFFFF, 142. The comparison is by
  // position, so the order of the rows counts too. Several dialogs may share a subtable: 200, 201,
  // 202 and 204 all name 204.
  const std::vector<std::vector<USHORT>> rows = {
      {1, 1, 142},         {3000, 3000, 111},   {2000, 2000, 112},   {4500, 4500, 114},
      {4000, 4000, 113},   {4300, 4300, 122},   {4400, 4400, 121},   {100, 100, 145},
      {4200, 4200, 1000},  {4202, 4202, 1001},  {204, 204, 200},     {201, 204, 200},
      {200, 204, 200},     {202, 204, 200},     {4100, 4100, 4100},  {4101, 4100, 4100},
  };
  std::vector<USHORT> want;
  for (const auto& r : rows) want.insert(want.end(), {r[0], r[1], 0xFFFF, r[2]});
  // A single 0 closes the table, which makes 16 rows * 4 + 1 = 65 words.
  want.push_back(0);
  EXPECT_EQ(Words(RT_HELPTABLE, 1), want);
}

TEST(HelpTable, Subtables) {
  // After the first word the values go in pairs. A 0 as the second of a pair does not end the
  // list: 141, 0 is followed by 142, 142. The end is a 0 where the first of a pair would stand.
  EXPECT_EQ(Words(RT_HELPSUBTABLE, 1),
            (std::vector<USHORT>{2,   110, 110, 111, 111, 112, 112, 113, 113, 114, 114,
                                 120, 120, 121, 121, 122, 122, 140, 140, 141, 0,   142,
                                 142, 143, 0,   144, 0,   145, 145, 0}));
  // These subtables hold no pairs, only the first word and the closing 0. A missing one fails as
  // well, since Words returns an empty vector for it.
  for (USHORT id : {100, 2000, 3000, 4000, 4100, 4200, 4202, 4300, 4400, 4500, 204}) {
    EXPECT_EQ(Words(RT_HELPSUBTABLE, id), (std::vector<USHORT>{2, 0})) << id;
  }
}

// Every subtable the table names exists, and so does every dialog it lists (besides frame 1).
TEST(HelpTable, NamesOnlyExistingResources) {
  std::vector<USHORT> table = Words(RT_HELPTABLE, 1);
  // The bound asks for four whole words, which keeps the closing 0 from being read as an entry:
  // with 65 words the last pass has i = 60. A missing table gives no passes at all; StoredWords is
  // the test that notices it.
  for (size_t i = 0; i + 4 <= table.size(); i += 4) {
    EXPECT_NE(FindResource(RT_HELPSUBTABLE, table[i + 1]), nullptr) << table[i + 1];
    if (table[i] != 1) {
      EXPECT_NE(FindResource(RT_DIALOG, table[i]), nullptr) << table[i];
    }
  }
}

TEST(Module, ListsEachResourceOnce) {
  std::set<std::pair<USHORT, USHORT>> seen;
  for (USHORT i = 0; i < kestoResources.cResources; ++i) {
    const RESOURCE& r = kestoResources.pResources[i];
    // insert reports false for a pair already in the set. FindResource returns the first match, so
    // a second entry with the same type and id could never be reached through it.
    EXPECT_TRUE(seen.insert({r.type, r.id}).second) << r.type << "/" << r.id;
    EXPECT_NE(r.pData, nullptr);
    if (r.type == RT_DIALOG) {
      // A dialog carries its id twice, in the module's list and in its own template, and the two
      // have to agree.
      EXPECT_EQ(static_cast<const DLGTEMPLATE*>(r.pData)->id, r.id);
    }
  }
  // The sets are compared whole, so an extra resource fails as surely as a missing one. Anyone
  // adding a resource has to add it here: 3 single ones, 12 subtables and 16 dialogs make 31.
  std::set<std::pair<USHORT, USHORT>> want = {{RT_POINTER, 1}, {RT_MENU, 1}, {RT_HELPTABLE, 1}};
  for (USHORT id : {1, 100, 2000, 3000, 4000, 4100, 4200, 4202, 4300, 4400, 4500, 204})
    want.insert({RT_HELPSUBTABLE, id});
  for (USHORT id : {100, 200, 201, 202, 203, 204, 2000, 3000, 4000, 4100, 4101, 4200, 4202, 4300,
                    4400, 4500})
    want.insert({RT_DIALOG, id});
  EXPECT_EQ(seen, want);
}

// The icon is a small picture whose rows are each as wide as it says.
TEST(Module, IconRows) {
  auto* icon = static_cast<const ICONTEMPLATE*>(FindResource(RT_POINTER, 1));
  ASSERT_NE(icon, nullptr);
  // With no rows the loop below would check nothing and the test would pass, so an empty picture
  // is ruled out first.
  ASSERT_GT(icon->cx, 0);
  ASSERT_GT(icon->cy, 0);
  // The About box's icon control is 20 x 16 units: five cells by two.
  EXPECT_LE(icon->cx, 5);
  EXPECT_LE(icon->cy, 2);
  for (USHORT row = 0; row < icon->cy; ++row) {
    std::string text = icon->apszRows[row];
    size_t cells = 0;
    // Counts characters, not bytes. In UTF-8 the continuation bytes have 10 as their top two bits
    // and are skipped, so a character stored as E2 96 88 counts as one cell.
    for (unsigned char ch : text) cells += (ch & 0xC0) != 0x80;
    EXPECT_EQ(cells, icon->cx) << row;
  }
}

TEST(Identifiers, Values) {
  // Fixes the numbers behind the names, which the other tests write as plain literals. The
  // attribute buttons follow a pattern: the CLEAR and IGNORE ids lie 10 and 20 above the SET id,
  // as in 301, 311 and 321 for hidden.
  const std::vector<std::pair<int, int>> ids = {
      {IDM_FILE, 110}, {IDM_TEXTSEARCH, 111}, {IDM_FILESEARCH, 112}, {IDM_DELETEFILES, 113},
      {IDM_ATTRIBUTES, 114}, {IDM_DISK, 120}, {IDM_STATISTICS, 121}, {IDM_DELETETREE, 122},
      {IDM_HELP, 140}, {IDM_HELPFORHELP, 141}, {IDM_EXTENDEDHELP, 142}, {IDM_KEYSHELP, 143},
      {IDM_HELPINDEX, 144}, {IDM_ABOUT, 145},
      {IDD_ABOUT, 100}, {IDD_FILESEARCHPREFS, 200}, {IDD_FILEDELETEPREFS, 201},
      {IDD_TREEDELETEPREFS, 202}, {IDD_TEXTSEARCHPREFS, 203}, {IDD_FILEATTRPREFS, 204},
      {IDD_FILESEARCH, 2000}, {IDD_TEXTSEARCH, 3000}, {IDD_FILEDELETE, 4000},
      {IDD_FILEDELETECONFIRM, 4100}, {IDD_DIRDELETECONFIRM, 4101}, {IDD_DELETEFAILED, 4200},
      {IDD_ATTRFAILED, 4202}, {IDD_TREEDELETE, 4300}, {IDD_DISKSTATS, 4400},
      {IDD_FILEATTR, 4500},
      {IDC_CANCEL, 1002}, {IDC_OK, 1003}, {IDC_PRINT, 1005}, {IDC_EXIT, 1006},
      {IDC_OPTIONS, 1007}, {IDC_DELETE, 1008}, {IDC_EXCLUDE, 1009}, {IDC_HELP, 1010},
      {IDC_VIEW, 1011}, {IDC_CHANGE, 1012}, {IDC_FOUNDCOUNT, 2002}, {IDC_SEARCHING, 2003},
      {IDC_LIST, 2004}, {IDC_FILESPEC, 2005}, {IDC_DRIVEPATH, 2006}, {IDC_PATTERN, 3001},
      {IDC_SCOPE_CURDIR, 210}, {IDC_SCOPE_CHILDREN, 211}, {IDC_SCOPE_DRIVE, 212},
      {IDC_SCOPE_ALLDISKS, 213}, {IDC_SCOPE_FLOPPYA, 214}, {IDC_SCOPE_FLOPPYB, 215},
      {IDC_CASESENSITIVE, 220}, {IDC_READONLYFILES, 221}, {IDC_HIDDENFILES, 222},
      {IDC_SYSTEMFILES, 223}, {IDC_CONFIRMDELETE, 224},
      {IDC_HIDDEN_SET, 301}, {IDC_READONLY_SET, 302}, {IDC_SYSTEM_SET, 303},
      {IDC_ARCHIVE_SET, 304}, {IDC_HIDDEN_CLEAR, 311}, {IDC_READONLY_CLEAR, 312},
      {IDC_SYSTEM_CLEAR, 313}, {IDC_ARCHIVE_CLEAR, 314}, {IDC_HIDDEN_IGNORE, 321},
      {IDC_READONLY_IGNORE, 322}, {IDC_SYSTEM_IGNORE, 323}, {IDC_ARCHIVE_IGNORE, 324},
      {IDC_FAILEDNAME, 4201},
      {IDC_DISKTOTAL, 4401}, {IDC_DISKAVAIL, 4402}, {IDC_DIRBYTES, 4403}, {IDC_DIRFILES, 4404},
      {IDC_SUBDIRS, 4406}, {IDC_SUBDIRBYTES, 4407}, {IDC_SUBDIRFILES, 4408},
      {IDC_DISKINFO, 4409}, {IDC_DISKTOTAL_TEXT, 4411}, {IDC_DISKAVAIL_TEXT, 4412},
      {IDC_DIRBYTES_TEXT, 4413}, {IDC_SUBDIRBYTES_TEXT, 4414}, {IDC_DIRFILES_TEXT, 4416},
      {IDC_SUBDIRS_TEXT, 4417}, {IDC_SUBDIRFILES_TEXT, 4418},
  };
  // A failure shows two bare numbers, so the message adds the zero-based position in the list to
  // find the name by.
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].first, ids[i].second) << "entry " << i;
}

}  // namespace
