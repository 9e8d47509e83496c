// The pattern test of Text Search on real files: how lines are cut and compared.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel/faults.h"
#include "scan/events.h"
#include "scan/settings.h"
#include "support/sandbox.h"
#include "tools/textmatch.h"

namespace {

struct PatternCase {
  const char* what;
  std::string contents;
  std::string pattern;
  USHORT caseSensitive;
  USHORT expected;
};

// The rule read the plain way, piece by piece: the reference the block search is held to.
// Large blocks: each read is a call through the kernel; the pieces are cut the same.
CHAR readerBuffer[32768];
USHORT readerUnread;
USHORT readerNext;
// A read that gave nothing has met the end of the file.
BOOL readerAtEnd;

VOID ResetLineReader() {
  readerUnread = 0;
  readerNext = 0;
  readerAtEnd = FALSE;
}

// Keeps at least one whole piece in the buffer, so that only the end of the file cuts one.
VOID RefillLineReader(HFILE hf, USHORT size) {
  if (readerUnread >= size) return;
  if (readerUnread > 0) memmove(readerBuffer, readerBuffer + readerNext, (size_t)readerUnread);
  readerNext = 0;
  if (readerAtEnd) return;
  USHORT cbFree = (USHORT)(sizeof readerBuffer - readerUnread);
  USHORT cbRead = 0;
  DosRead(hf, readerBuffer + readerUnread, cbFree, &cbRead);
  readerUnread = (USHORT)(readerUnread + cbRead);
  readerAtEnd = cbRead == 0;
}

// The next piece, left in the buffer: it ends after the delimiter, at the end of the data or
// after size - 1 bytes. Returns the bytes it takes (0 at the end of the file); *pcStored is its
// length without the delimiter.
USHORT NextPiece(HFILE hf, USHORT size, CHAR delimiter, PCHAR* ppPiece, size_t* pcStored) {
  RefillLineReader(hf, size);
  if (readerUnread == 0) return 0;
  PCHAR start = readerBuffer + readerNext;
  size_t avail = (size_t)readerUnread < (size_t)(size - 1) ? (size_t)readerUnread : size - 1u;
  const CHAR* found = (const CHAR*)memchr(start, delimiter, avail);
  size_t stored = found ? (size_t)(found - start) : avail;
  size_t consumed = found ? stored + 1 : stored;
  readerNext = (USHORT)(readerNext + consumed);
  readerUnread = (USHORT)(readerUnread - consumed);
  *ppPiece = start;
  *pcStored = stored;
  return (USHORT)consumed;
}

VOID ReadLine(HFILE hf, PCHAR out, USHORT size, PUSHORT pcount, CHAR delimiter) {
  PCHAR piece;
  size_t stored;
  *pcount = NextPiece(hf, size, delimiter, &piece, &stored);
  if (*pcount == 0) {
    out[0] = delimiter;
    return;
  }
  memcpy(out, piece, stored);
  out[stored] = '\0';
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// "abc" placed so that it begins at byte `at` (0-based) of a long line.
std::string LongLineWithAbcAt(size_t at) { return Repeat('x', at) + "abc" + Repeat('x', 40) + "\n"; }

// A file whose "abc" straddles byte `at`, inside a short line.
std::string AbcAcross(size_t at) {
  std::string text;
  while (text.size() < at - 48) text += Repeat('y', 40) + "\n";
  text += Repeat('x', at - 1 - text.size()) + "abc\n";
  return text;
}

std::vector<PatternCase> PatternCases() {
  return {
      {"folded upper", "xABCx\n", "abc", 0, 1},
      {"folded lower", "xabcx\n", "abc", 0, 1},
      {"case kept, upper", "xABCx\n", "abc", 1, 0},
      {"case kept, lower", "xabcx\n", "abc", 1, 1},
      {"folded pattern in upper case", "xabcx\n", "ABC", 0, 1},
      // Code page 850: e acute 0x82, E acute 0x90; Latin-1 a grave 0xE0, A grave 0xC0.
      {"accented letter not folded", "caf\x90\n", "caf\x82", 0, 0},
      {"accented letter exact", "caf\x82\n", "caf\x82", 0, 1},
      {"no locale folding", "\xc0\n", "\xe0", 0, 0},
      {"trailing blank at line end", "a word\n", "word ", 1, 0},
      {"trailing blank inside", "a word here\n", "word ", 1, 1},
      {"leading blank", "word\n", " word", 1, 0},
      {"wholly in the first piece", LongLineWithAbcAt(77), "abc", 1, 1},
      {"across the 80th byte", LongLineWithAbcAt(78), "abc", 1, 0},
      {"across the 80th byte, two in", LongLineWithAbcAt(79), "abc", 1, 0},
      {"starting the second piece", LongLineWithAbcAt(80), "abc", 1, 1},
      {"last line without line feed", "first\nlast abc", "abc", 1, 1},
      {"empty file", "", "abc", 1, 0},
      {"empty lines only", "\n\n\n", " ", 1, 0},
      {"NUL ends the compared part", std::string("ab\0abc\n", 7), "abc", 1, 0},
      {"NUL after the match", std::string("abc\0x\n", 6), "abc", 1, 1},
      {"line after a NUL line", std::string("\0\nabc\n", 6), "abc", 1, 1},
      {"again on the line after a NUL", std::string("x\0abc\nabc\n", 10), "abc", 1, 1},
      {"CR LF lines", "one\r\nabc\r\n", "abc", 1, 1},
      {"CR stays at the line end", "abc\r\n", "c\r", 1, 1},
      {"line feed is not part of the line", "abc\nd\n", "c\nd", 1, 0},
      {"across byte 2048", AbcAcross(2048), "abc", 1, 1},
      {"across byte 32768", AbcAcross(32768), "abc", 1, 1},
      {"across byte 61440", AbcAcross(61440), "abc", 1, 1},
      {"across byte 65536", AbcAcross(65536), "abc", 1, 1},
      {"late in a big file", Repeat('z', 100000) + "\nabc\n", "abc", 1, 1},
  };
}

class FileHasPatternTest : public SandboxTest {
 protected:
  void TearDown() override { kernel::ClearFaults(); }
};

// Also through a file system that gives less than asked before the end of a file (FUSE with
// direct I/O, network file systems).
TEST_F(FileHasPatternTest, Table) {
  continueScan = 1;
  for (size_t most : {size_t{0}, size_t{1000}, size_t{3}}) {
    kernel::ClearFaults();
    if (most) kernel::InjectFault({.site = kernel::FaultSite::kRead, .times = 1 << 30, .most = most});
    for (const PatternCase& c : PatternCases()) {
      box.write("c/f.txt", c.contents);
      activeSettings.caseSensitive = c.caseSensitive;
      snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "%s", c.pattern.c_str());
      EXPECT_EQ(FileHasPattern("C:\\F.TXT"), c.expected) << c.what << ", reads of at most " << most;
      EXPECT_EQ(std::string(activeSettings.searchPattern), c.pattern) << c.what << ": pattern kept as typed";
    }
  }
}

TEST_F(FileHasPatternTest, MissingFileHasNoPattern) {
  continueScan = 1;
  snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "abc");
  EXPECT_EQ(FileHasPattern("C:\\NONE.TXT"), 0);
}

// A cancel lets the file being examined through, as the entry taken before it: its first
// block is searched whole; only a larger file stops there.
TEST_F(FileHasPatternTest, CancelStopsOnlyAfterTheFirstBlock) {
  struct Case {
    const char* what;
    std::string contents;
    USHORT expected;
  };
  const Case cases[] = {
      {"first line", "abc\n", 1},
      {"last line without line feed", Repeat('z', 5000) + "\nabc", 1},
      {"across the first block's end", AbcAcross(61440), 1},
      {"late in a big file", Repeat('z', 200000) + "\nabc\n", 0},
  };
  snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "abc");
  activeSettings.caseSensitive = 1;
  for (const Case& c : cases) {
    box.write("c/f.txt", c.contents);
    continueScan = 0;
    EXPECT_EQ(FileHasPattern("C:\\F.TXT"), c.expected) << c.what;
    continueScan = 1;
    EXPECT_EQ(FileHasPattern("C:\\F.TXT"), 1) << c.what;
  }
}

struct Piece {
  std::string text;
  USHORT count;
};

// Every piece ReadLine delivers for a file, up to the first count of 0.
std::vector<Piece> Pieces(const std::string& name) {
  std::vector<Piece> pieces;
  HFILE hf;
  USHORT action;
  if (DosOpen(name.c_str(), &hf, &action, 0, FILE_NORMAL, FILE_OPEN,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, 0) != NO_ERROR) {
    ADD_FAILURE() << "cannot open " << name;
    return pieces;
  }
  ResetLineReader();
  for (;;) {
    CHAR out[81];
    USHORT count = 99;
    ReadLine(hf, out, sizeof out, &count, '\n');
    if (count == 0) {
      EXPECT_EQ(out[0], '\n') << "an exhausted read leaves the delimiter";
      break;
    }
    pieces.push_back({out, count});
  }
  DosClose(hf);
  return pieces;
}

// Whether a piece of the file holds the pattern, by the rule itself: each piece that ReadLine
// cuts, up to its first NUL, a to z folded when asked.
bool ReferenceHasPattern(const std::string& name, std::string pattern, bool fold) {
  auto folded = [fold](std::string text) {
    for (char& c : text) {
      if (fold && c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    }
    return text;
  };
  pattern = folded(pattern);
  for (const Piece& piece : Pieces(name)) {
    if (folded(piece.text).find(pattern) != std::string::npos) return true;
  }
  return false;
}

// Files of few letters, line feeds and NULs, lines short and long, some larger than a read:
// the search of whole blocks finds exactly what comparing piece by piece finds.
TEST_F(FileHasPatternTest, AgreesWithPieceByPieceComparison) {
  continueScan = 1;
  unsigned seed = 11;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
  const char marks[] = {'a', 'b', 'A', 'B', '\n', '\0'};
  const std::vector<std::string> patterns = {"ab", "aB", "b", "abab", "a\nb", std::string(40, 'x')};
  int matches = 0, misses = 0;
  for (int round = 0; round < 240; ++round) {
    size_t size = round % 10 == 0 ? 70000 + next() * 4 : next() % 3000;
    // Marks dense or sparse among the filler, line feeds common or rare: short lines, long ones
    // cut into pieces, and NULs before and after a match.
    unsigned dense = 2 + round % 4 * 6;
    unsigned lines = round % 3 == 0 ? 300 : 25;
    std::string contents;
    while (contents.size() < size) {
      unsigned r = next();
      char c = r % dense == 0 ? marks[r / dense % 6] : 'x';
      if (r % lines == 1) c = '\n';
      contents += c;
    }
    box.write("c/f.txt", contents);
    const std::string& pattern = patterns[round % patterns.size()];
    for (USHORT caseSensitive : {0, 1}) {
      activeSettings.caseSensitive = caseSensitive;
      snprintf(activeSettings.searchPattern, sizeof activeSettings.searchPattern, "%s", pattern.c_str());
      bool expected = ReferenceHasPattern("C:\\F.TXT", pattern, !caseSensitive);
      EXPECT_EQ(FileHasPattern("C:\\F.TXT"), expected ? 1 : 0) << "round " << round << " case " << caseSensitive;
      (expected ? matches : misses)++;
    }
  }
  EXPECT_GT(matches, 20);
  EXPECT_GT(misses, 20);
}

class ReadLineTest : public SandboxTest {};

TEST_F(ReadLineTest, PiecesOfLines) {
  struct Case {
    const char* what;
    std::string contents;
    std::vector<Piece> pieces;
  };
  const std::string x80 = Repeat('x', 80);
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"empty line", "\n", {{"", 1}}},
      {"CR kept", "ab\r\n", {{"ab\r", 4}}},
      {"no final line feed", "ab\ncd", {{"ab", 3}, {"cd", 2}}},
      {"exactly 80 bytes", x80 + "\n", {{x80, 80}, {"", 1}}},
      {"81 bytes", x80 + "y\n", {{x80, 80}, {"y", 2}}},
      {"79 bytes", Repeat('x', 79) + "\n", {{Repeat('x', 79), 80}}},
      {"161 bytes without line feed", x80 + x80 + "z", {{x80, 80}, {x80, 80}, {"z", 1}}},
  };
  for (const Case& c : cases) {
    box.write("c/f.txt", c.contents);
    std::vector<Piece> got = Pieces("C:\\F.TXT");
    ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, c.pieces[i].text) << c.what << " piece " << i;
      EXPECT_EQ(got[i].count, c.pieces[i].count) << c.what << " piece " << i;
    }
  }
}

// Lines of every length from 0 to 399 run across many refills: put back together, the pieces
// give the file again, so no byte is lost or repeated at a buffer boundary.
TEST_F(ReadLineTest, ManyRefillsKeepEveryByte) {
  std::string contents;
  for (int n = 0; n < 400; ++n) {
    for (int i = 0; i < n; ++i) contents += (char)('a' + (n + i) % 26);
    contents += "\n";
  }
  box.write("c/f.txt", contents);
  std::string joined;
  for (const Piece& piece : Pieces("C:\\F.TXT")) {
    ASSERT_LE(piece.text.size(), 80u);
    ASSERT_TRUE(piece.count == piece.text.size() || piece.count == piece.text.size() + 1);
    joined += piece.text;
    if (piece.count > piece.text.size()) joined += "\n";
  }
  EXPECT_EQ(joined, contents);
}

}  // namespace
