/*
 * Turns a parsed panel into lines of placed segments that can be drawn and clicked. LayoutPanel
 * feeds the title and then the blocks to a Builder, where running text is split into words and
 * wrapped, while preformatted text keeps its own line breaks. Both routes end in Put, which
 * appends to the last line at col_ and moves col_ on, so NewLine has to come before the first Put
 * of a block.
 */
#include "platform/help/layout.h"

#include <algorithm>
#include <map>

#include "platform/display/text.h"

namespace help {

namespace {

struct Word {
  std::string text;
  int link;          // target panel, 0 for none
  bool spaceBefore;
  int occurrence;    // which link span of the block the word belongs to, -1 for none
};

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// The space flag outlives a span, so a blank ending one span still separates it from the next. A
// link "Keys" followed directly by "." gives two words, the second with spaceBefore false, because
// a word cannot mix link and plain text.
std::vector<Word> SplitWords(const std::vector<Span>& spans) {
  std::vector<Word> words;
  bool space = false;
  int occurrences = 0;
  for (const Span& span : spans) {
    // Counting spans rather than targets keeps two links to the same panel apart.
    int occurrence = span.link ? occurrences++ : -1;
    std::string current;
    auto flush = [&] {
      if (current.empty()) return;
      bool joined = !space && !words.empty() && words.back().occurrence == occurrence;
      if (joined) {
        words.back().text += current;
      } else {
        words.push_back({current, span.link, space && !words.empty(), occurrence});
      }
      current.clear();
      space = false;
    };
    for (char ch : span.text) {
      if (ch == ' ') {
        flush();
        space = true;
      } else {
        current += ch;
      }
    }
    flush();
  }
  return words;
}

class Builder {
 public:
  Builder(int width, const Measure& measure)
      : measure_(measure), width_(std::max(width, 8 * measure.space)) {}

  void Title(const std::string& title) {
    Block block;
    block.spans.push_back({title, 0});
    Flow(block, Style::Title);
  }

  void Blank() { layout_.lines.emplace_back(); }

  // In cells, an item at level 1 with marker "-" puts the marker at column 2 and its text at 4;
  // wrapped lines also start at 4, the hanging indent.
  void Flow(const Block& block, Style style) {
    // Occurrences restart at 0 in each block; a leftover entry would tie this block's first link
    // to an earlier one.
    blockLinks_.clear();
    int indent = std::min(block.indent * 2 * measure_.space, width_ / 2);
    int hanging = indent;
    NewLine(indent);
    if (!block.marker.empty()) {
      Put(block.marker, Style::Text, {block.marker, 0, false, -1});
      col_ += measure_.space;
      hanging = col_;
    }
    bool lineEmpty = true;
    for (const Word& word : SplitWords(block.spans)) {
      int w = measure_.width(word.text);
      int gap = word.spaceBefore && !lineEmpty ? measure_.space : 0;
      // With width 20 and col_ 15, a gap of 1 and a word of 5 reach 21, so the word moves down and
      // its gap is dropped.
      if (!lineEmpty && col_ + gap + w > width_) {
        NewLine(hanging);
        gap = 0;
      }
      col_ += gap;
      PutBroken(word, style, hanging);
      lineEmpty = false;
    }
  }

  // Spans are joined without their links. An empty line still gets its Line, so "a\n\nb" gives
  // three.
  void Preformatted(const Block& block) {
    std::string all;
    for (const Span& span : block.spans) all += span.text;
    size_t start = 0;
    while (start <= all.size()) {
      size_t nl = all.find('\n', start);
      std::string line = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      NewLine(0);
      PutBroken({line, 0, false, -1}, Style::Text, 0);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }

  PanelLayout Take() { return std::move(layout_); }

 private:
  void NewLine(int indent) {
    layout_.lines.emplace_back();
    col_ = indent;
  }

  // Places a word, cutting it where it is wider than what is left of a line.
  void PutBroken(const Word& word, Style style, int hanging) {
    std::string rest = word.text;
    while (!rest.empty()) {
      int room = width_ - col_;
      if (measure_.width(rest) <= room) {
        Put(rest, style, word);
        return;
      }
      size_t cut = 0;
      int used = 0;
      while (cut < rest.size()) {
        // Stepping by whole sequences never splits a character; the minimum covers one cut short
        // at the end of the text.
        size_t len = std::min(SequenceLength(static_cast<unsigned char>(rest[cut])), rest.size() - cut);
        int w = measure_.width(std::string_view(rest).substr(cut, len));
        if (used + w > room) break;
        used += w;
        cut += len;
      }
      // On a fresh line too narrow for even one character, one is placed anyway; otherwise the
      // loop would never end.
      if (cut == 0 && col_ == hanging) cut = SequenceLength(static_cast<unsigned char>(rest[0]));
      if (cut > 0) Put(rest.substr(0, cut), style, word);
      rest.erase(0, std::min(cut, rest.size()));
      if (!rest.empty()) NewLine(hanging);
    }
  }

  void Put(const std::string& text, Style style, const Word& word) {
    int index = -1;
    if (word.link) {
      auto known = blockLinks_.find(word.occurrence);
      // The first piece of a link records its place; later words and wrapped pieces reuse that
      // index, so they act as one link.
      if (known == blockLinks_.end()) {
        index = int(layout_.links.size());
        layout_.links.push_back({word.link, int(layout_.lines.size()) - 1, col_});
        blockLinks_[word.occurrence] = index;
      } else {
        index = known->second;
      }
      style = Style::Link;
    }
    const int width = measure_.width(text);
    layout_.lines.back().segments.push_back({col_, width, text, style, index});
    col_ += width;
  }

  Measure measure_;
  int width_;
  int col_ = 0;
  std::map<int, int> blockLinks_;  // link span of the block -> index in the layout's links
  PanelLayout layout_;
};

}  // namespace

int TextWidth(std::string_view text) {
  int cells = 0;
  for (const display::Glyph& glyph : display::DecodeText(text)) cells += glyph.width;
  return cells;
}

PanelLayout LayoutPanel(const Panel& panel, int width, const Measure& measure) {
  Builder builder(width, measure);
  builder.Title(panel.title);
  const Block* previous = nullptr;
  for (const Block& block : panel.blocks) {
    bool sameList = previous && previous->kind == Block::Kind::ListItem &&
                    block.kind == Block::Kind::ListItem;
    // Successive list items stay together; any other block, including the first after the title,
    // gets a blank line before it.
    if (!sameList) builder.Blank();
    if (block.kind == Block::Kind::Preformatted) {
      builder.Preformatted(block);
    } else {
      builder.Flow(block, block.kind == Block::Kind::Heading ? Style::Heading : Style::Text);
    }
    previous = &block;
  }
  return builder.Take();
}

int LinkAt(const PanelLayout& layout, int line, int col) {
  if (line < 0 || line >= int(layout.lines.size())) return -1;
  for (const Segment& seg : layout.lines[line].segments) {
    // The right edge is exclusive: column 4 with width 3 covers 4 to 6. The gap between two words
    // of a link belongs to no segment and yields -1.
    if (seg.link >= 0 && col >= seg.col && col < seg.col + seg.width) return seg.link;
  }
  return -1;
}

}  // namespace help
