/*
 * Feeds raw terminal bytes to an InputDecoder and checks the key, mouse and paste events that come
 * out. Time is passed in by the caller: feed takes bytes with a moment, expire tells the decoder
 * how late it has become, and deadline says when a held-back start of a sequence will be given up.
 * So the tests run on invented times and never sleep. One group reads whole sequences through the
 * Keys helper; the others drive a decoder by hand, to cut the input between reads or to let the
 * ESC delay pass.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/terminal/decoder.h"
#include "support/keyevents.h"

namespace display::terminal {
namespace {

using namespace std::chrono_literals;

using testing_keys::C;
using testing_keys::K;

// Shows the key and the character as numbers, so that a failed comparison is readable even for
// control characters and keys without a glyph.
std::string Describe(const KeyEvent& k) {
  return "key " + std::to_string(static_cast<int>(k.key)) + " ch " +
         std::to_string(static_cast<uint32_t>(k.ch)) + (k.shift ? " shift" : "") +
         (k.ctrl ? " ctrl" : "") + (k.alt ? " alt" : "");
}

// The keys of the bytes, read in one piece and with the ESC delay run out afterwards.
std::vector<KeyEvent> Keys(const std::string& bytes, std::vector<KeySequence> terminal = {}) {
  InputDecoder decoder(std::move(terminal));
  std::vector<InputEvent> events;
  // A fixed invented moment; only the distances from it matter.
  const auto t0 = Clock::time_point{} + 1h;
  decoder.feed(bytes, t0, events);
  // The delay counts as over at exactly t0 + kEscDelay. Without this call a lone ESC would stay
  // pending and the list would come back short.
  decoder.expire(t0 + kEscDelay, events);
  std::vector<KeyEvent> keys;
  for (const auto& e : events) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    EXPECT_EQ(e.kind, InputEvent::Kind::Key);
    keys.push_back(e.key);
  }
  return keys;
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<KeyEvent> keys;
};

TEST(TerminalKeys, SequencesOfXtermAndTmux) {
  // A modifier parameter is 1 plus a sum of Shift 1, Alt 2 and Ctrl 4. So in "\x1b[1;3S" the 3 is
  // 1 + 2, Alt, with S for F4, and in "\x1b[15;5~" the 5 is 1 + 4, Ctrl, with 15 for F5.
  const KeyCase cases[] = {
      {"F1", "\x1bOP", {K(Key::F1)}},
      {"F1 vt220", "\x1b[11~", {K(Key::F1)}},
      {"F10 tmux", "\x1b[21~", {K(Key::F10)}},
      {"F12", "\x1b[24~", {K(Key::F12)}},
      {"Alt+F4", "\x1b[1;3S", {K(Key::F4, false, false, true)}},
      {"Ctrl+F5", "\x1b[15;5~", {K(Key::F5, false, true)}},
      {"Shift+F1", "\x1b[1;2P", {K(Key::F1, true)}},
      {"Alt+x", "\x1bx", {C(U'x', false, true)}},
      {"Alt+Shift+x", "\x1bX", {C(U'X', false, true)}},
      {"Alt+Space", "\x1b ", {C(U' ', false, true)}},
      {"Shift+Tab", "\x1b[Z", {K(Key::BackTab)}},
      {"Tab", "\t", {K(Key::Tab)}},
      {"arrows normal", "\x1b[A\x1b[B\x1b[C\x1b[D",
       {K(Key::Up), K(Key::Down), K(Key::Right), K(Key::Left)}},
      {"arrows application", "\x1bOA\x1bOB\x1bOC\x1bOD",
       {K(Key::Up), K(Key::Down), K(Key::Right), K(Key::Left)}},
      {"Ctrl+Left", "\x1b[1;5D", {K(Key::Left, false, true)}},
      {"Shift+Up rxvt", "\x1b[a", {K(Key::Up, true)}},
      {"Esc and a key in one read", "\x1b\x1b[A", {K(Key::Esc), K(Key::Up)}},
      {"Home End letters", "\x1b[H\x1b[F", {K(Key::Home), K(Key::End)}},
      {"Home End tilde", "\x1b[1~\x1b[4~", {K(Key::Home), K(Key::End)}},
      {"Home End rxvt", "\x1b[7~\x1b[8~", {K(Key::Home), K(Key::End)}},
      {"Home End application", "\x1bOH\x1bOF", {K(Key::Home), K(Key::End)}},
      {"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {K(Key::Insert), K(Key::Delete), K(Key::PageUp), K(Key::PageDown)}},
      {"Enter", "\r", {K(Key::Enter)}},
      {"keypad Enter", "\x1bOM", {K(Key::Enter)}},
      {"keypad digit", "\x1bOq", {C(U'1')}},
      {"Alt+Enter", "\x1b\r", {K(Key::Enter, false, false, true)}},
      {"Backspace", "\x7f\x08", {K(Key::Backspace), K(Key::Backspace)}},
      {"Ctrl+letter", "\x01\x1a", {C(U'a', true), C(U'z', true)}},
      {"Esc alone", "\x1b", {K(Key::Esc)}},
      {"two Escs", "\x1b\x1b", {K(Key::Esc), K(Key::Esc)}},
      {"F1 console", "\x1b[[A", {K(Key::F1)}},
      {"text", "ab", {C(U'a'), C(U'b')}},
      {"UTF-8", "\xc3\xa9\xe4\xb8\xad", {C(U'\u00e9'), C(U'\u4e2d')}},
      {"invalid UTF-8 as code page 850", "\x82x", {C(U'\u00e9'), C(U'x')}},
      {"unknown sequence dropped", "\x1b[99;9Xa", {C(U'a')}},
      {"mode report dropped", "\x1b[?1;2ca", {C(U'a')}},
  };
  for (const auto& c : cases) {
    const auto got = Keys(c.bytes);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the size of
    // one.
    ASSERT_EQ(got.size(), c.keys.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_EQ(got[i], c.keys[i]) << c.name << ": got " << Describe(got[i]) << ", want "
                                   << Describe(c.keys[i]);
  }
}

TEST(TerminalKeys, TerminfoNamesModifiedFunctionKeys) {
  // Terminfo numbers modified function keys on from the plain ones, twelve to a group: kf16 is 12
  // + 4, Shift+F4; kf28 is 24 + 4, Ctrl+F4; kf40 is 36 + 4, Ctrl+Shift+F4; kf52 is 48 + 4, Alt+F4.
  const std::map<std::string, std::string> caps = {
      {"kf1", "\x1bOP"},        {"kf16", "\x1b[1;2S"}, {"kf28", "\x1b[1;5S"},
      {"kf40", "\x1b[1;6S"},    {"kf52", "\x1b[1;3S"}, {"kLFT5", "\x1b[1;5D"},
      {"kbs", "\x7f"},          {"kmous", "\x1b[M"},   {"khome", "\x1b[1~"},
  };
  // Stands in for the terminfo lookup: null for a capability the terminal does not have. The
  // pointers it hands out stay valid because caps outlives the table's use.
  auto table = TerminfoKeySequences([&](const char* name) -> const char* {
    auto it = caps.find(name);
    return it == caps.end() ? nullptr : it->second.c_str();
  });
  // An empty result differs from every key, so a sequence absent from the table fails the
  // comparisons below instead of passing by chance.
  auto find = [&](const std::string& bytes) -> std::optional<KeyEvent> {
    for (const auto& s : table)
      if (s.bytes == bytes) return s.key;
    return std::nullopt;
  };
  EXPECT_EQ(find("\x1bOP"), K(Key::F1));
  EXPECT_EQ(find("\x1b[1;2S"), K(Key::F4, true));
  EXPECT_EQ(find("\x1b[1;5S"), K(Key::F4, false, true));
  EXPECT_EQ(find("\x1b[1;6S"), K(Key::F4, true, true));
  EXPECT_EQ(find("\x1b[1;3S"), K(Key::F4, false, false, true));
  EXPECT_EQ(find("\x1b[1;5D"), K(Key::Left, false, true));
  EXPECT_EQ(find("\x1b[1~"), K(Key::Home));
  // Single bytes are decoded alike everywhere, and the mouse is no key.
  EXPECT_EQ(find("\x7f"), std::nullopt);
  EXPECT_EQ(find("\x1b[M"), std::nullopt);
}

// "\x1b[H" is Home in the built-in sequences, as the table of cases above expects, so getting End
// here shows that the terminal's entry replaces the built-in one.
TEST(TerminalKeys, TerminalsOwnSequencesWin) {
  // A terminal whose F1 is a form of its own, and one that gives Home an unusual meaning.
  std::vector<KeySequence> terminal = {{"\x1b[11^", K(Key::F1)}, {"\x1b[H", K(Key::End)}};
  EXPECT_EQ(Keys("\x1b[11^\x1b[H", terminal),
            (std::vector<KeyEvent>{K(Key::F1), K(Key::End)}));
}

TEST(TerminalKeys, EscWaitsForTheRestOfASequence) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  const auto t0 = Clock::time_point{} + 1h;
  decoder.feed("\x1b", t0, events);
  EXPECT_TRUE(events.empty());
  // ASSERT, because the next line dereferences the deadline.
  ASSERT_TRUE(decoder.deadline());
  EXPECT_EQ(*decoder.deadline(), t0 + kEscDelay);
  // One millisecond early must still give nothing; the delay is not rounded down.
  decoder.expire(t0 + kEscDelay - 1ms, events);
  EXPECT_TRUE(events.empty());
  // The rest comes in time: one key, not Esc and three letters.
  decoder.feed("[1;3", t0 + 10ms, events);
  EXPECT_TRUE(events.empty());
  decoder.feed("S", t0 + 20ms, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, K(Key::F4, false, false, true));
  // With the sequence complete nothing is pending, so a caller has no timeout left to wait for.
  EXPECT_FALSE(decoder.deadline());
}

// Once the delay has turned the ESC into a key, it is forgotten: the x that follows is a plain x
// and not Alt+x.
TEST(TerminalKeys, EscAloneAfterTheDelayThenALetter) {
  InputDecoder decoder;
  std::vector<InputEvent> events;
  const auto t0 = Clock::time_point{} + 1h;
  decoder.feed("\x1b", t0, events);
  decoder.expire(t0 + kEscDelay, events);
  decoder.feed("x", t0 + 100ms, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, K(Key::Esc));
  EXPECT_EQ(events[1].key, C(U'x'));
}

TEST(TerminalKeys, SequencesSplitAcrossReads) {
  const std::string stream = "\x1b[21~\x1bOP\x1b[<0;5;7M\xe4\xb8\xad\x1b[1;3S\x1bx\x1b[Z";
  // Every split into two reads gives the same events as one read.
  const auto t0 = Clock::time_point{} + 1h;
  std::vector<InputEvent> whole;
  InputDecoder(std::vector<KeySequence>{}).feed(stream, t0, whole);
  // F10, F1, a mouse press, one wide character, Alt+F4, Alt+x and Shift+Tab: seven events. A new
  // item in the stream changes this number.
  ASSERT_EQ(whole.size(), 7u);
  // Cuts run from 1 to size - 1, so neither read is empty, and they fall inside UTF-8 characters
  // as well as inside sequences. No expire comes between the reads, so a held start is kept.
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(stream.substr(0, cut), t0, events);
    decoder.feed(stream.substr(cut), t0 + 5ms, events);
    ASSERT_EQ(events.size(), whole.size()) << "cut at " << cut;
    for (size_t i = 0; i < events.size(); ++i) {
      EXPECT_EQ(events[i].kind, whole[i].kind) << "cut at " << cut;
      EXPECT_EQ(events[i].key, whole[i].key) << "cut at " << cut;
      EXPECT_EQ(events[i].mouse, whole[i].mouse) << "cut at " << cut;
    }
  }
}

TEST(TerminalKeys, BrokenSequenceAtTheDelayIsDropped) {
  // The start of a sequence whose end never comes is no key; what follows still is.
  EXPECT_TRUE(Keys("\x1b[1;").empty());
  // ESC and a bracket with nothing after them can also be typed, as Alt+[, so this start is not
  // dropped like the longer one above.
  EXPECT_EQ(Keys("\x1b["), (std::vector<KeyEvent>{C(U'[', false, true)}));
  // A control byte cannot belong to the sequence: it ends the broken start, which is dropped, and
  // is then read as Ctrl+A itself.
  EXPECT_EQ(Keys("\x1b[1\x01"), (std::vector<KeyEvent>{C(U'a', true)}));
  // A UTF-8 lead byte without its continuation is a character of code page 850.
  EXPECT_EQ(Keys("\xe4"), (std::vector<KeyEvent>{C(U'\u00f5')}));
}

// A bracketed paste is one paste event whatever it holds, split wherever the reads fall and
// however long it takes; keys before and after it stay keys.
TEST(TerminalKeys, BracketedPasteIsOnePasteEvent) {
  // Holds what would be keys outside a paste: Enter, Alt+F4, Esc and Tab. It ends in all but the
  // last byte of the end marker, so the decoder must hand that false start back as text and still
  // find the real marker right behind it.
  const std::string pasted = "C:\\A\r\x1b[1;3S\x1b\t\xe4\xb8\xad\x1b[201";
  const std::string stream = "a\x1b[200~" + pasted + "\x1b[201~\x1bOP";
  const auto t0 = Clock::time_point{} + 1h;
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed(stream.substr(0, cut), t0, events);
    // Once it has begun, a paste waits for its end long after the ESC delay.
    const size_t body = std::string_view("a\x1b[200~").size();
    // True from the cut after the full start marker up to the last one inside the six-byte end
    // marker. Outside that range expire must not run, as it would give up a marker or the F1
    // sequence cut in half.
    const bool begun = cut >= body && cut < body + pasted.size() + 6;
    if (begun) decoder.expire(t0 + 10 * kEscDelay, events);
    decoder.feed(stream.substr(cut), t0 + (begun ? 20 * kEscDelay : 5ms), events);
    ASSERT_EQ(events.size(), 3u) << "cut at " << cut;
    EXPECT_EQ(events[0].key, C(U'a')) << "cut at " << cut;
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Paste) << "cut at " << cut;
    EXPECT_EQ(events[1].text, pasted) << "cut at " << cut;
    EXPECT_EQ(events[2].key, K(Key::F1)) << "cut at " << cut;
  }
}

// Typed input is not composed: the letter and the mark after it arrive as two key events, whereas
// DecodeText puts them in one cell.
TEST(TerminalKeys, ATypedCombiningMarkIsItself) {
  EXPECT_EQ(Keys("e\xcc\x81"), (std::vector<KeyEvent>{C(U'e'), C(U'\u0301')}));
  EXPECT_EQ(Keys("\xc2\x9b"), (std::vector<KeyEvent>{C(U'?')})) << "C1 stays out";
}

}  // namespace
}  // namespace display::terminal
