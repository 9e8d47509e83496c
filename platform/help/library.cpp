/*
 * Reads a help library, a text file with colon tags and ampersand symbols, into a list of panels.
 * Load checks and reads the file and passes its text to Parse, which runs a Parser over it once.
 * Run walks the text, letting OnTag change the state and AddText or AddRaw extend the open block.
 * A finished block moves into the current panel and a finished panel into the result, so a block
 * must be closed before its panel.
 */
#include "platform/help/library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>

namespace help {

namespace {

// 8388608 bytes; a file of exactly this size is still accepted.
constexpr size_t kMaxLibraryBytes = 8 << 20;

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
// The cast matters: a negative char passed to the ctype functions is undefined behaviour.
bool IsAlpha(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }
bool IsAlnum(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

// The whole string must be a number: "12x", an empty string and an overflowing value all give 0,
// which callers treat as no panel. A minus sign is accepted, so callers also have to rule out
// negative results.
int ParseNumber(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

struct Tag {
  std::string name;
  std::map<std::string, std::string> attributes;
  size_t end = 0;  // just past the closing '.'
};

// A tag is ':' name [attributes] '.', all on one line; anything else is text.
std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
  if (pos + 1 >= text.size() || text[pos] != ':' || !IsAlpha(text[pos + 1])) return std::nullopt;
  Tag tag;
  size_t i = pos + 1;
  while (i < text.size() && IsAlnum(text[i])) tag.name += text[i++];
  tag.name = Lower(tag.name);
  // The name must be followed by a dot or a blank, so ":p." is a tag while ":p," stays text.
  if (i >= text.size() || (text[i] != '.' && text[i] != ' ' && text[i] != '\t')) return std::nullopt;
  while (i < text.size() && text[i] != '.') {
    if (text[i] == '\n') return std::nullopt;
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    std::string key;
    while (i < text.size() && (IsAlnum(text[i]) || text[i] == '_')) key += text[i++];
    if (key.empty()) return std::nullopt;
    // A key without '=' is kept with an empty value. An unquoted value stops at the first dot,
    // which also ends the tag: ":h1 res=100 id=main.Title" gives id "main" and leaves "Title" as
    // the text after it. A value containing a dot or a blank needs quotes.
    std::string value;
    if (i < text.size() && text[i] == '=') {
      ++i;
      if (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
        char quote = text[i++];
        while (i < text.size() && text[i] != quote && text[i] != '\n') value += text[i++];
        if (i >= text.size() || text[i] != quote) return std::nullopt;
        ++i;
      } else {
        while (i < text.size() && text[i] != '.' && !IsSpace(text[i])) value += text[i++];
      }
    }
    tag.attributes[Lower(key)] = value;
  }
  if (i >= text.size()) return std::nullopt;
  tag.end = i + 1;
  return tag;
}

// "&colon." and its kind: the character, or 0 when the name is not one of ours.
char Symbol(std::string_view text, size_t pos, size_t& end) {
  static const std::map<std::string, char> kSymbols = {
      {"colon", ':'}, {"amp", '&'}, {"period", '.'}, {"per", '.'}, {"apos", '\''},
      {"quot", '"'},  {"comma", ','}, {"semi", ';'}, {"lbrk", '['}, {"rbrk", ']'}};
  size_t i = pos + 1;
  std::string name;
  while (i < text.size() && IsAlpha(text[i]) && name.size() < 10) name += text[i++];
  if (i >= text.size() || text[i] != '.') return 0;
  auto it = kSymbols.find(Lower(name));
  if (it == kSymbols.end()) return 0;
  // Set only on success, so a caller given 0 can go on treating the '&' as ordinary text.
  end = i + 1;
  return it->second;
}

class Parser {
 public:
  // Only a view is kept, so the markup must outlive the parser; the panels hold their own copies.
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<Panel> Run() {
    size_t pos = 0;
    while (pos < text_.size()) {
      // A line starting with ".*" is skipped together with its line end, even inside preformatted
      // text.
      if (AtLineStart(pos) && text_.compare(pos, 2, ".*") == 0) {
        pos = LineEnd(pos);
        continue;
      }
      char ch = text_[pos];
      if (ch == ':') {
        if (auto tag = ReadTag(text_, pos)) {
          pos = OnTag(*tag);
          continue;
        }
      } else if (ch == '&') {
        size_t end = pos;
        if (char sym = Symbol(text_, pos, end)) {
          AddText(std::string(1, sym));
          pos = end;
          continue;
        }
      }
      if (preformatted_) {
        AddRaw(ch == '\t' ? std::string("    ") : std::string(1, ch));
      } else if (IsSpace(ch)) {
        // A run of blanks and line ends shrinks to this one flag, which AddText turns into a
        // single space when more text follows.
        pendingSpace_ = true;
      } else {
        AddText(std::string(1, ch));
      }
      ++pos;
    }
    // The block goes first: once the panel is closed, CloseBlock would throw the block away.
    CloseBlock();
    ClosePanel();
    return std::move(panels_);
  }

 private:
  bool AtLineStart(size_t pos) const { return pos == 0 || text_[pos - 1] == '\n'; }
  size_t LineEnd(size_t pos) const {
    size_t nl = text_.find('\n', pos);
    return nl == std::string_view::npos ? text_.size() : nl + 1;
  }

  // The rest of the line after a tag, as plain text with the symbols decoded.
  std::string RestOfLine(size_t& pos) const {
    size_t end = LineEnd(pos);
    std::string out;
    for (size_t i = pos; i < end; ++i) {
      size_t symEnd = i;
      if (text_[i] == '&') {
        if (char sym = Symbol(text_, i, symEnd)) {
          out += sym;
          // Minus one because the loop's own increment steps past the symbol's dot.
          i = symEnd - 1;
          continue;
        }
      }
      if (text_[i] != '\n' && text_[i] != '\r') out += text_[i] == '\t' ? ' ' : text_[i];
    }
    pos = end;
    size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
  }

  size_t OnTag(const Tag& tag) {
    size_t pos = tag.end;
    const std::string& n = tag.name;
    // A heading with a res attribute starts a new panel with the rest of the line as its title;
    // one without is a heading block in the current panel.
    if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6') {
      std::string title = RestOfLine(pos);
      auto res = tag.attributes.find("res");
      if (res != tag.attributes.end()) {
        auto id = tag.attributes.find("id");
        OpenPanel(ParseNumber(res->second), id == tag.attributes.end() ? "" : id->second, title);
      } else {
        OpenBlock(Block::Kind::Heading);
        AddRaw(title, 0);
        CloseBlock();
      }
    } else if (n == "p") {
      OpenBlock(Block::Kind::Paragraph);
    } else if (n == "ul" || n == "ol" || n == "sl") {
      CloseBlock();
      lists_.push_back({n[0], 0});
    } else if (n == "eul" || n == "eol" || n == "esl") {
      CloseBlock();
      if (!lists_.empty()) lists_.pop_back();
    } else if (n == "li") {
      OpenListItem();
    } else if (n == "link") {
      auto type = tag.attributes.find("reftype");
      auto res = tag.attributes.find("res");
      // Only a reftype of "hd" with a positive res makes a link; otherwise the text up to the end
      // tag stays plain.
      link_ = type != tag.attributes.end() && Lower(type->second) == "hd" &&
                      res != tag.attributes.end()
                  ? std::max(0, ParseNumber(res->second))
                  : 0;
    } else if (n == "elink") {
      link_ = 0;
    } else if (n == "xmp" || n == "lines") {
      OpenBlock(Block::Kind::Preformatted);
      preformatted_ = true;
      // The line end right after the tag would otherwise show as an empty first line.
      if (pos < text_.size() && text_[pos] == '\n') ++pos;
    } else if (n == "exmp" || n == "elines") {
      CloseBlock();
    } else if (n == "i1" || n == "i2" || n == "title") {
      // Called only to move pos past the line; its text is dropped. A tag matching no branch is
      // skipped by itself, and the text after it is read as usual.
      RestOfLine(pos);
    }
    return pos;
  }

  void OpenPanel(int res, std::string name, std::string title) {
    CloseBlock();
    ClosePanel();
    lists_.clear();
    link_ = 0;
    // Numbers outside 1 to 65535 and repeated ones are refused, so the first panel with a number
    // wins. A refused panel is still parsed, but with inPanel_ false its blocks and the panel
    // itself are discarded.
    bool addressable = res > 0 && res <= 0xFFFF && !seen_.count(res);
    current_ = Panel{res, std::move(name), std::move(title), {}};
    inPanel_ = addressable;
    if (addressable) seen_.insert(res);
  }

  void ClosePanel() {
    if (inPanel_) panels_.push_back(std::move(current_));
    inPanel_ = false;
  }

  // Closing the previous block also clears link_ and the pending space, so neither carries over
  // into the new one. A paragraph inside a list is indented to the list's depth.
  void OpenBlock(Block::Kind kind) {
    CloseBlock();
    block_ = Block{kind, 0, "", {}};
    inBlock_ = true;
    if (!lists_.empty() && kind == Block::Kind::Paragraph) block_.indent = int(lists_.size());
  }

  void OpenListItem() {
    // An item outside any list starts an unordered one, so lists_.back() is valid below.
    if (lists_.empty()) lists_.push_back({'u', 0});
    OpenBlock(Block::Kind::ListItem);
    auto& list = lists_.back();
    block_.indent = int(lists_.size());
    if (list.kind == 'u') block_.marker = "-";
    // Each open list has its own counter, so after a nested list ends the outer one goes on from
    // its last number. Items of an 's' list get no marker.
    if (list.kind == 'o') block_.marker = std::to_string(++list.counter) + ".";
  }

  // Blocks without spans, or outside an accepted panel, are dropped here. The flags are reset in
  // either case.
  void CloseBlock() {
    if (inBlock_ && inPanel_) {
      if (block_.kind == Block::Kind::Preformatted) TrimPreformatted();
      if (!block_.spans.empty()) current_.blocks.push_back(std::move(block_));
    }
    // A link that was never ended stops with its block.
    inBlock_ = false;
    preformatted_ = false;
    pendingSpace_ = false;
    link_ = 0;
  }

  // Without this, the line end before the closing tag would be laid out as an extra empty line.
  // The loop goes back over several spans, since the blanks may follow a link.
  void TrimPreformatted() {
    while (!block_.spans.empty()) {
      std::string& t = block_.spans.back().text;
      while (!t.empty() && IsSpace(t.back())) t.pop_back();
      if (!t.empty()) break;
      block_.spans.pop_back();
    }
  }

  void AddText(const std::string& text) {
    if (!inBlock_) OpenBlock(Block::Kind::Paragraph);
    // A space between two words of one link belongs to the link.
    if (pendingSpace_ && !block_.spans.empty()) {
      // In "see " before a link "Keys", the space joins the plain text, so the link starts at its
      // first letter. A space at the start of a block is never written.
      AddRaw(" ", block_.spans.back().link == link_ ? link_ : 0);
    }
    pendingSpace_ = false;
    AddRaw(text, link_);
  }

  void AddRaw(const std::string& text) { AddRaw(text, link_); }
  void AddRaw(const std::string& text, int link) {
    if (!inBlock_) OpenBlock(Block::Kind::Paragraph);
    // Run delivers text one character at a time; merging neighbours with the same target makes
    // whole spans of them.
    if (!block_.spans.empty() && block_.spans.back().link == link) {
      block_.spans.back().text += text;
    } else {
      block_.spans.push_back({text, link});
    }
  }

  struct List {
    char kind;  // 'u', 'o' or 's'
    int counter;
  };

  std::string_view text_;
  std::vector<Panel> panels_;
  std::set<int> seen_;
  Panel current_;
  bool inPanel_ = false;
  Block block_;
  bool inBlock_ = false;
  bool preformatted_ = false;
  bool pendingSpace_ = false;
  // The panel number given to text as it is added, 0 outside a link.
  int link_ = 0;
  std::vector<List> lists_;
};

}  // namespace

Library Library::Parse(std::string_view markup) {
  Library library;
  library.panels_ = Parser(markup).Run();
  return library;
}

std::optional<Library> Library::Load(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
  // terminal from becoming the controlling one; the S_ISREG test then turns both away.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<size_t>(st.st_size) <= kMaxLibraryBytes;
  char buffer[65536];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) ok = false;
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Checked again while reading, as the file can grow after fstat. A read error likewise
    // discards everything read so far.
    if (text.size() > kMaxLibraryBytes) ok = false;
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  Library library = Parse(text);
  // A readable file without a single accepted panel counts as a failure, which lets LoadFirstPlace
  // go on to the next place.
  if (library.panels_.empty()) return std::nullopt;
  return library;
}

// The result points into this library's own panels, so it must not be used after the library is
// gone.
const Panel* Library::Find(int res) const {
  for (const Panel& panel : panels_) {
    if (panel.res == res) return &panel;
  }
  return nullptr;
}

// Case is ignored. Unlike numbers, names may repeat, and the first panel in file order is
// returned.
const Panel* Library::FindByName(std::string_view name) const {
  std::string wanted = Lower(name);
  for (const Panel& panel : panels_) {
    if (Lower(panel.name) == wanted) return &panel;
  }
  return nullptr;
}

// "/usr/bin/demo.hlp" gives that path first and then "/usr/share/demo/demo.hlp". The ".." is
// resolved on the text alone, without looking at the disk; a bare "demo.hlp" gives
// "../share/demo/demo.hlp".
std::vector<std::string> LibraryPlaces(const std::string& named) {
  const std::filesystem::path path(named);
  const std::filesystem::path installed =
      path.parent_path() / ".." / "share" / path.stem() / path.filename();
  return {named, installed.lexically_normal().string()};
}

}  // namespace help
