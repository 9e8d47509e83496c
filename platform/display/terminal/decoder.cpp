/*
 * Bytes are collected in pending_ and cut into steps from the front, each using some bytes and
 * perhaps giving an event; a step that uses none means the rest must wait for more input. feed
 * decodes what is certain, while expire, called once deadline has passed, decodes again with
 * complete set, so that an unfinished start is taken as it stands or dropped. Escape sequences go
 * through the table first, then the general forms; between the paste marks the bytes bypass both
 * and gather in pasted_.
 */
#include "platform/display/terminal/decoder.h"

#include <cstdint>
#include <utility>

#include "platform/display/text.h"

namespace display::terminal {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kPasteStart = "\x1b[200~", kPasteEnd = "\x1b[201~";
// What one paste keeps; the rest of a larger one is dropped, as no field takes more.
constexpr size_t kPasteLimit = 1 << 20;

using display::KeyInput;

InputEvent KeyInput(Key key) {
  KeyEvent k;
  k.key = key;
  return KeyInput(k);
}

InputEvent CharInput(char32_t ch, bool ctrl = false, bool alt = false) {
  KeyEvent k;
  k.key = Key::Char;
  k.ch = ch;
  k.ctrl = ctrl;
  k.alt = alt;
  return KeyInput(k);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes of the UTF-8 character that lead starts; 0 for a byte that starts none.
size_t Utf8Length(unsigned char lead) {
  // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would lead past U+10FFFF,
  // so they count as starting none.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The click counter's clock: milliseconds, wrapping at 32 bits.
uint32_t Milliseconds(Clock::time_point t) {
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

}  // namespace

InputDecoder::InputDecoder(std::vector<KeySequence> terminal) : table_(std::move(terminal)) {
  // The built-in sequences go after the terminal's own: fromTable keeps the earlier of two equally
  // long matches, so this order lets the terminal's win.
  for (auto& sequence : BuiltinKeySequences()) table_.push_back(std::move(sequence));
}

void InputDecoder::feed(std::string_view bytes, Clock::time_point now,
                        std::vector<InputEvent>& out) {
  // The wait runs from the first byte held back; more bytes that still complete nothing do not
  // extend it.
  if (pending_.empty()) pendingSince_ = now;
  pending_.append(bytes);
  decode(false, now, out);
}

std::optional<Clock::time_point> InputDecoder::deadline() const {
  // A paste may pause for any time between reads, so no deadline applies until its end mark has
  // come.
  if (pending_.empty() || pasting_) return std::nullopt;
  return pendingSince_ + kEscDelay;
}

void InputDecoder::expire(Clock::time_point now, std::vector<InputEvent>& out) {
  if (!pending_.empty() && now >= pendingSince_ + kEscDelay) decode(true, now, out);
}

void InputDecoder::decode(bool complete, Clock::time_point now, std::vector<InputEvent>& out) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    if (pasting_ && !takePaste(pos, out)) break;
    // takePaste may have moved pos to the end, and next reads the first byte without checking.
    if (pos >= pending_.size()) break;
    // The mark has to be caught before next, which would read it as an ordinary key sequence. If
    // only part of it has come, next holds it back like any other unfinished sequence.
    if (std::string_view(pending_).substr(pos).starts_with(kPasteStart)) {
      pasting_ = true;
      pos += kPasteStart.size();
      continue;
    }
    Step step = next(std::string_view(pending_).substr(pos), complete);
    if (step.used == 0) break;
    pos += step.used;
    // A sequence that is well formed but unknown is used up without an event, so its bytes do not
    // turn up as typed characters.
    if (!step.event) continue;
    if (step.event->kind == InputEvent::Kind::Mouse) {
      MouseEvent& mouse = step.event->mouse;
      clicks_.count(mouse, Milliseconds(now));
      // The wheel is left out so that scrolling with a button held does not replace the button
      // that a later release without one is given.
      if (mouse.action == MouseAction::Press && mouse.button != MouseButton::WheelUp &&
          mouse.button != MouseButton::WheelDown)
        pressed_ = mouse.button;
      if (mouse.action == MouseAction::Release && mouse.button == MouseButton::None)
        mouse.button = pressed_;
    }
    out.push_back(*step.event);
  }
  // What remains is the start of something new, so its wait begins now.
  if (pos > 0) {
    pending_.erase(0, pos);
    pendingSince_ = now;
  }
}

bool InputDecoder::takePaste(size_t& pos, std::vector<InputEvent>& out) {
  const std::string_view rest = std::string_view(pending_).substr(pos);
  // Without an end mark, the last five bytes are held back, as they may be the first five of the
  // six-byte mark. Of 10 bytes, 10 - 6 + 1 = 5 are taken as text now and 5 wait for the next read.
  const size_t end = rest.find(kPasteEnd);
  // Short of the end mark, all but what may be its start is text.
  const size_t text = end != std::string_view::npos ? end
                      : rest.size() > kPasteEnd.size() ? rest.size() - kPasteEnd.size() + 1 : 0;
  // Only the room left under the limit is filled: with 6 bytes of room and 10 of text, 6 are kept.
  // pos still moves past all 10, so the excess is discarded and not decoded as keys.
  pasted_.append(rest.substr(0, std::min(text, kPasteLimit - std::min(kPasteLimit, pasted_.size()))));
  pos += text;
  if (end == std::string_view::npos) return false;
  pos += kPasteEnd.size();
  pasting_ = false;
  out.push_back(PasteInput(std::move(pasted_)));
  // A moved-from string has an unspecified value, so it is cleared before the next paste appends
  // to it.
  pasted_.clear();
  return true;
}

InputDecoder::Step InputDecoder::next(std::string_view s, bool complete) const {
  return s[0] == kEsc ? escape(s, complete) : plain(s, complete);
}

// The longest entry that s starts with wins, but while a still longer one could follow, the result
// is to wait. matched tells the caller to return the step as it is, even an empty one; when it is
// false, the general forms are tried.
InputDecoder::Step InputDecoder::fromTable(std::string_view s, bool complete,
                                           bool& matched) const {
  const KeySequence* hit = nullptr;
  bool longer = false;
  for (const auto& sequence : table_) {
    if (s.starts_with(sequence.bytes)) {
      if (!hit || sequence.bytes.size() > hit->bytes.size()) hit = &sequence;
    } else if (sequence.bytes.size() > s.size() && sequence.bytes.starts_with(s)) {
      longer = true;
    }
  }
  matched = (longer && !complete) || hit;
  if (longer && !complete) return {};
  if (!hit) return {};
  return {hit->bytes.size(), KeyInput(hit->key)};
}

InputDecoder::Step InputDecoder::escape(std::string_view s, bool complete) const {
  bool matched = false;
  Step fromTerminal = fromTable(s, complete, matched);
  if (matched) return fromTerminal;
  if (s.size() == 1) return complete ? Step{1, KeyInput(Key::Esc)} : Step{};
  switch (s[1]) {
    case '[':
      return csi(s, complete);
    case 'O':
      return ss3(s, complete);
    case kEsc:
      // Esc pressed twice, or Esc and a key whose sequence came in the same read.
      return {1, KeyInput(Key::Esc)};
    // Esc before any other byte is Alt with that key. The inner step did not see the Esc, so one
    // is added to its length; if it is a UTF-8 character still incomplete, both wait together.
    default: {
      Step inner = plain(s.substr(1), complete);
      if (inner.used == 0) return {};
      if (inner.event) inner.event->key.alt = true;
      ++inner.used;
      return inner;
    }
  }
}

InputDecoder::Step InputDecoder::csi(std::string_view s, bool complete) const {
  // Once the wait is over, Esc and '[' alone can only be Alt+[.
  if (s.size() == 2) return complete ? Step{2, CharInput(U'[', false, true)} : Step{};
  if (s[2] == '<') {
    size_t i = 3;
    while (i < s.size() && (IsDigit(s[i]) || s[i] == ';')) ++i;
    if (i == s.size()) return complete ? Step{s.size(), {}} : Step{};
    // The sequence is broken off before byte i, which is left in place to be decoded on its own.
    if (s[i] != 'M' && s[i] != 'm') return {i, {}};
    auto mouse = SgrMouse(s.substr(3, i - 3), s[i]);
    return {i + 1, mouse ? std::optional(MouseInput(*mouse)) : std::nullopt};
  }
  // In this form exactly three bytes follow the 'M', six in all, and they are taken by count
  // because they may have any value.
  if (s[2] == 'M') {
    if (s.size() < 6) return complete ? Step{s.size(), {}} : Step{};
    auto mouse = X10Mouse(s[3], s[4], s[5]);
    return {6, mouse ? std::optional(MouseInput(*mouse)) : std::nullopt};
  }
  // Parameter bytes come first, then intermediate bytes, then one final byte. For Esc [ 1 ; 5 A
  // the parameters are "1;5", there are no intermediates, the final byte is 'A' and 6 bytes are
  // used.
  size_t i = 2;
  while (i < s.size() && s[i] >= 0x30 && s[i] <= 0x3f) ++i;
  const size_t paramsEnd = i;
  while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2f) ++i;
  if (i == s.size()) return complete ? Step{s.size(), {}} : Step{};
  const char final = s[i];
  // A sequence broken off by another byte: drop its start and go on from that byte.
  if (final < 0x40 || final > 0x7e) return {i, {}};
  auto key = CsiKey(s.substr(2, paramsEnd - 2), s.substr(paramsEnd, i - paramsEnd), final);
  return {i + 1, key ? std::optional(KeyInput(*key)) : std::nullopt};
}

InputDecoder::Step InputDecoder::ss3(std::string_view s, bool complete) const {
  if (s.size() == 2) return complete ? Step{2, CharInput(U'O', false, true)} : Step{};
  // Digits may stand between the 'O' and the final byte: Esc O 5 P passes "5" and 'P' on and uses
  // 4 bytes.
  size_t i = 2;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i == s.size()) return complete ? Step{s.size(), {}} : Step{};
  const char final = s[i];
  if (final < 0x20 || final > 0x7e) return {i, {}};
  auto key = Ss3Key(s.substr(2, i - 2), final);
  return {i + 1, key ? std::optional(KeyInput(*key)) : std::nullopt};
}

InputDecoder::Step InputDecoder::plain(std::string_view s, bool complete) const {
  const auto b = static_cast<unsigned char>(s[0]);
  switch (b) {
    case '\r':
    case '\n':
      return {1, KeyInput(Key::Enter)};
    case '\t':
      return {1, KeyInput(Key::Tab)};
    case 0x7f:
    case 0x08:
      return {1, KeyInput(Key::Backspace)};
    case 0x00:
      return {1, CharInput(U' ', true)};
    default:
      break;
  }
  // Control bytes 1 to 26 are Ctrl with a letter, 3 being 'a' + 3 - 1 = 'c'. Tab, Enter and
  // Backspace share this range and had to be picked out above.
  if (b <= 26) return {1, CharInput(U'a' + b - 1, true)};
  if (b < 0x20) return {1, CharInput(U"\x1b\\]^_"[b - 27], true)};
  if (b < 0x80) return {1, CharInput(b)};
  const size_t length = Utf8Length(b);
  if (length > 1) {
    const size_t have = std::min(length, s.size());
    bool continuation = true;
    for (size_t k = 1; k < have; ++k)
      continuation = continuation && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    // A character cut off by the end of a read waits only while the bytes so far fit UTF-8; a
    // wrong continuation byte, or the end of the wait, sends the first byte on alone to the
    // fallback below.
    if (continuation && have < length && !complete) return {};
    if (continuation && have == length) {
      char32_t ch = 0;
      // A combining mark typed on its own goes to the field as it is, to join the letter there.
      if (DecodeUtf8(s.substr(0, length), ch) == length && IsCombiningMark(ch))
        return {length, CharInput(ch)};
      const auto glyphs = DecodeText(s.substr(0, length));
      if (glyphs.size() == 1) return {length, CharInput(glyphs[0].ch)};
    }
  }
  // Not UTF-8: the byte is a character of code page 850.
  return {1, CharInput(DecodeText(s.substr(0, 1))[0].ch)};
}

}  // namespace display::terminal
