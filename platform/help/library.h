// The help library: panels read from a small subset of the IPF markup.
//
//   :h1 res=112.File Search        a panel: its number and title (also :h2 ... :h6; id=name
//                                  gives it a name, as id=index and id=usinghelp do);
//                                  without res= a heading inside the panel
//   :p.                            a paragraph
//   :ul. :li. ... :eul.            a list (also :ol./:eol. numbered, :sl./:esl. plain)
//   :link reftype=hd res=N. ... :elink.   a link to panel N
//   :xmp. ... :exmp.               lines kept as written (also :lines. ... :elines.)
//   &colon. &amp. &period.         a literal ':', '&', '.'
//   .* comment                     a line left out
//
// Other tags are left out with their attributes; :title., :i1. and :i2. take the rest of their
// line with them. Text before the first panel is ignored, and so is a panel whose number is
// not a number from 1 to 65535 or is already taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct Span {
  std::string text;
  int link = 0;  // the panel the text links to, 0 for plain text
};

struct Block {
  enum class Kind { Paragraph, ListItem, Heading, Preformatted };
  Kind kind = Kind::Paragraph;
  int indent = 0;        // list depth, 1 for the items of an outer list
  std::string marker;    // "-" or "3." before a list item, empty otherwise
  std::vector<Span> spans;
};

struct Panel {
  int res = 0;
  std::string name;  // the id= attribute, empty when none
  std::string title;
  std::vector<Block> blocks;
};

class Library {
 public:
  static Library Parse(std::string_view markup);
  // Null when the file cannot be opened or read, is not a regular file, or holds no panel.
  static std::optional<Library> Load(const std::string& path);

  const Panel* Find(int res) const;
  const Panel* FindByName(std::string_view name) const;
  const std::vector<Panel>& panels() const { return panels_; }

 private:
  std::vector<Panel> panels_;
};

// Where the library a program names is looked for: that path, then the same file in the
// installed tree's data directory (for /usr/bin/kesto.hlp, /usr/share/kesto/kesto.hlp).
std::vector<std::string> LibraryPlaces(const std::string& named);

}  // namespace help
