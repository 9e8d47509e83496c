// The program's own help library: every panel the help tables name is there, every link
// leads somewhere, and the index reaches every topic.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/help/library.h"
#include "resources/kestodlg.h"

namespace {

using help::Library;

// Loads the program's help file once, on first use, and hands the same library to every test. The
// tests walk its panels, blocks and spans to check that required panels exist, that links have
// targets, that the index names each other panel, and that no tags are left in the text. A file
// that can't be loaded gives an empty library instead of a crash.
const Library& KestoLibrary() {
  static const Library library = [] {
    auto path = std::filesystem::path(__FILE__).parent_path() / "../../../resources/kesto.hlp";
    auto loaded = Library::Load(path.string());
    return loaded ? *loaded : Library();
  }();
  return library;
}

TEST(KestoLibrary, HoldsEveryPanelTheTablesName) {
  const Library& lib = KestoLibrary();
  // Stops here when the library failed to load, instead of reporting every number below as
  // missing.
  ASSERT_FALSE(lib.panels().empty());
  for (int panel : {110, 111, 112, 113, 114, 120, 121, 122, 140, 142, 145, 1000, 1001, 200, 4100,
                    143}) {
    const help::Panel* p = lib.Find(panel);
    ASSERT_NE(p, nullptr) << panel;
    EXPECT_FALSE(p->title.empty()) << panel;
    // A panel with fewer than two blocks has too little under its title to count as written.
    EXPECT_GE(p->blocks.size(), 2u) << panel;
  }
  ASSERT_NE(lib.FindByName("usinghelp"), nullptr);
  ASSERT_NE(lib.FindByName("index"), nullptr);
}

TEST(KestoLibrary, LinksLeadToPanelsAndTheIndexReachesAll) {
  const Library& lib = KestoLibrary();
  std::set<int> indexed;
  for (const help::Panel& panel : lib.panels()) {
    for (const help::Block& block : panel.blocks) {
      for (const help::Span& span : block.spans) {
        // A link of 0 marks plain text.
        if (!span.link) continue;
        EXPECT_NE(lib.Find(span.link), nullptr) << "panel " << panel.res << " -> " << span.link;
        // Collected over the whole library first; the check below needs the complete set, so the
        // two loops can't be merged.
        if (panel.name == "index") indexed.insert(span.link);
      }
    }
  }
  for (const help::Panel& panel : lib.panels()) {
    // The index itself needs no entry in the index.
    if (panel.name != "index") {
      EXPECT_TRUE(indexed.count(panel.res)) << panel.res;
    }
  }
}

// Markup that the reader did not take as markup would show as text.
TEST(KestoLibrary, NoMarkupLeaksIntoTheText) {
  for (const help::Panel& panel : KestoLibrary().panels()) {
    for (const help::Block& block : panel.blocks) {
      for (const help::Span& span : block.spans) {
        EXPECT_EQ(span.text.find(":link"), std::string::npos) << panel.res;
        EXPECT_EQ(span.text.find(":elink"), std::string::npos) << panel.res;
        EXPECT_EQ(span.text.find("&colon"), std::string::npos) << panel.res;
        // This also matches the start of ":link", so a link tag left in the text fails both
        // checks.
        EXPECT_EQ(span.text.find(":li"), std::string::npos) << panel.res;
      }
    }
  }
}

}  // namespace
