// The help library reader: markup in, panels out, written as compact text so that each case
// reads as one line of input and one of output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/help/library.h"

namespace {

using help::Block;
using help::Library;
using help::Panel;

// Writes kind, indent, marker, a colon and the text, as in "LI1 -:Tab". An indent of 0 and an
// empty marker are left out. A span with a nonzero link shows as "[7:text]", so link 0 stands for
// plain text.
std::string Describe(const Block& block) {
  std::string out;
  switch (block.kind) {
    case Block::Kind::Paragraph: out = "P"; break;
    case Block::Kind::ListItem: out = "LI"; break;
    case Block::Kind::Heading: out = "H"; break;
    case Block::Kind::Preformatted: out = "X"; break;
  }
  if (block.indent) out += std::to_string(block.indent);
  if (!block.marker.empty()) out += " " + block.marker;
  out += ":";
  for (const auto& span : block.spans) {
    out += span.link ? "[" + std::to_string(span.link) + ":" + span.text + "]" : span.text;
  }
  return out;
}

// Joins panels with " || " and puts " | " before each block, as in "1 'One' | P:a || 2 #index
// 'Two' | P:b". A library without panels gives an empty string, which is what the last cases
// expect.
std::string Describe(const Library& library) {
  std::string out;
  for (const Panel& panel : library.panels()) {
    if (!out.empty()) out += " || ";
    out += std::to_string(panel.res);
    if (!panel.name.empty()) out += " #" + panel.name;
    out += " '" + panel.title + "'";
    for (const Block& block : panel.blocks) out += " | " + Describe(block);
  }
  return out;
}

struct Case {
  const char* markup;
  const char* panels;
};

class Parse : public ::testing::TestWithParam<Case> {};

// Describe returns a std::string, so this compares contents although the expected side is a plain
// pointer. The markup is printed on failure because the case's number alone says little.
TEST_P(Parse, Panels) {
  EXPECT_EQ(Describe(Library::Parse(GetParam().markup)), GetParam().panels)
      << GetParam().markup;
}

// Some rules the cases fix: white space in a paragraph, line ends included, shrinks to one space,
// while preformatted text keeps it. An outer list goes on counting after an inner one closes, so
// "two" gets "2." at indent 1 after "inner" at indent 2. Of two panels with number 8 the first
// stays. A symbol that is not known stays as written, and so does a tag that never ends.
INSTANTIATE_TEST_SUITE_P(
    Markup, Parse,
    ::testing::Values(
        Case{":h1 res=112.File Search\n:p.Finds files\nby  name.\n",
             "112 'File Search' | P:Finds files by name."},
        Case{"text before the first panel\n:h1 res=1.One\n:p.a\n:h2 res=2 id=index.Two\n:p.b",
             "1 'One' | P:a || 2 #index 'Two' | P:b"},
        Case{":h1 res=5.L\n:p.See :link reftype=hd res=7.the other panel:elink. now.",
             "5 'L' | P:See [7:the other panel] now."},
        // Text right after a heading is a paragraph of its own; empty paragraphs vanish.
        Case{":h1 res=5.T\nfirst\n:p.\n:p.second", "5 'T' | P:first | P:second"},
        Case{":h1 res=3.Lists\n:p.Keys:\n:ul compact.\n:li.Tab\n:li.Esc\n:eul.\n:p.After",
             "3 'Lists' | P:Keys: | LI1 -:Tab | LI1 -:Esc | P:After"},
        Case{":h1 res=3.N\n:ol.\n:li.one\n:ul.\n:li.inner\n:eul.\n:li.two\n:eol.",
             "3 'N' | LI1 1.:one | LI2 -:inner | LI1 2.:two"},
        Case{":h1 res=3.S\n:sl.\n:li.plain\n:esl.", "3 'S' | LI1:plain"},
        Case{":h1 res=4.X\n:xmp.\n  Alt+F4   close\n  F1       help\n:exmp.\n:p.end",
             "4 'X' | X:  Alt+F4   close\n  F1       help | P:end"},
        Case{":h1 res=4.Sym\n:p.C&colon.\\ &amp. a&period. &unknown. 10:30 a: b",
             "4 'Sym' | P:C:\\ & a. &unknown. 10:30 a: b"},
        // Unknown tags go with their attributes; index entries and comments are not shown.
        Case{":userdoc.\n:title.Book\n:h1 res=9.U\n.* a comment\n:i1.hidden entry\n"
             ":p.:hp2.bold:ehp2. :note text='x'.word",
             "9 'U' | P:bold word"},
        Case{":h1 res=6 id='quoted name'.Q\n:p.x", "6 #quoted name 'Q' | P:x"},
        // Panels with no usable number, and repeated numbers, are not kept.
        Case{":h1 res=0.Zero\n:p.a\n:h1 res=70000.Big\n:p.b\n:h1 res=x.Bad\n:p.c\n"
             ":h1 res=8.Good\n:p.d\n:h1 res=8.Again\n:p.e",
             "8 'Good' | P:d"},
        Case{":h1 res=2.H\n:h3.Sub heading\n:p.text", "2 'H' | H:Sub heading | P:text"},
        // A link without an end stops at its paragraph; other kinds of links show plain text.
        Case{":h1 res=2.K\n:p.:link reftype=hd res=3.open\n:p.next :link reftype=fn res=4.note:elink.",
             "2 'K' | P:[3:open] | P:next note"},
        Case{":h1 res=2.Tag-like\n:p.a :broken tag without end\n", "2 'Tag-like' | P:a :broken tag without end"},
        Case{"", ""}, Case{":h1", ""}, Case{":h1 res=", ""}, Case{"&", ""}));

// The name is stored as "UsingHelp" and found as "usinghelp", so case does not matter. A number or
// name that is not there gives a null pointer, hence the ASSERT before each use of a result.
TEST(Library, FindsPanelsByNumberAndName) {
  Library lib = Library::Parse(":h1 res=10 id=UsingHelp.Using\n:h1 res=20.Other\n");
  ASSERT_NE(lib.Find(20), nullptr);
  EXPECT_EQ(lib.Find(20)->title, "Other");
  EXPECT_EQ(lib.Find(30), nullptr);
  ASSERT_NE(lib.FindByName("usinghelp"), nullptr);
  EXPECT_EQ(lib.FindByName("usinghelp")->res, 10);
  EXPECT_EQ(lib.FindByName("index"), nullptr);
}

// Any bytes at all: the reader neither crashes nor hangs.
TEST(Library, SurvivesGarbage) {
  // A fixed seed gives the same texts on every run, so a round that fails can be repeated.
  std::mt19937 random(5);
  // Single characters are drawn, not words, and those that make up tags are frequent enough to
  // form pieces of markup. The last byte, 0xFF, never occurs in valid UTF-8.
  const std::string alphabet = ":.&=' \n\th1resp linkreftype=hd elink ul li eul xmp exmp 7\xff";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Lengths run from 0 to 399, so the empty text can come up too.
    int length = random() % 400;
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    Library::Parse(text);
    // Text before the first panel is dropped, so the same bytes are tried again behind a heading,
    // where they land in a panel's body. Nothing is compared: returning is the test.
    Library::Parse(":h1 res=1.T\n" + text);
  }
}

class LoadFile : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time out of each other's
  // directory.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kesto-help-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // Also removes the file whose mode is 0: deleting needs write permission on the directory, not
  // on the file.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Returns the path of the new file, ready to hand to Load.
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned and the file read.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }
  std::filesystem::path dir_;
};

TEST_F(LoadFile, ReadsALibrary) {
  auto lib = Library::Load(Write("kesto.hlp", ":h1 res=1.One\n:p.text\n"));
  // Stops here on failure, since the next line dereferences the result.
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->panels().size(), 1u);
}

// Load reports each of these by an empty result. A file that reads well but yields no panel counts
// as a failure too, although Parse accepts the same text.
TEST_F(LoadFile, RefusesWhatIsNoLibrary) {
  EXPECT_FALSE(Library::Load((dir_ / "missing.hlp").string()));
  EXPECT_FALSE(Library::Load(dir_.string()));                         // a directory
  EXPECT_FALSE(Library::Load(Write("empty.hlp", "")));                // no panel
  EXPECT_FALSE(Library::Load(Write("plain.hlp", "just some text")));  // no panel
  std::string fifo = (dir_ / "fifo.hlp").string();
  // A plain open of a FIFO for reading blocks until a writer comes, and none ever does here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(Library::Load(fifo));  // and does not hang on it
  // The contents are a valid library, so only the file's mode can be the reason for the refusal.
  std::string locked = Write("locked.hlp", ":h1 res=1.One\n");
  ::chmod(locked.c_str(), 0);
  // Root reads a file whatever its mode, so the check would fail there.
  if (::geteuid() != 0) {
    EXPECT_FALSE(Library::Load(locked));
  }
}

// The second place drops the file's directory and adds share, the file's name without its
// extension, and the file: "/opt/kesto/bin/kesto.hlp" leads to "/opt/kesto/share/kesto/kesto.hlp".
// A relative name stays relative.
TEST(LibraryPlaces, BesideTheProgramThenInTheInstalledTree) {
  struct Case {
    const char* named;
    const char* installed;
  };
  const Case cases[] = {
      {"/usr/bin/kesto.hlp", "/usr/share/kesto/kesto.hlp"},
      {"/opt/kesto/bin/kesto.hlp", "/opt/kesto/share/kesto/kesto.hlp"},
      {"/kesto.hlp", "/share/kesto/kesto.hlp"},  // never above the root
      {"bin/util.hlp", "share/util/util.hlp"},
  };
  for (const Case& c : cases) {
    // Comparing whole vectors fixes the order as well: the named place comes first.
    EXPECT_EQ(help::LibraryPlaces(c.named), (std::vector<std::string>{c.named, c.installed}))
        << c.named;
  }
}

}  // namespace
