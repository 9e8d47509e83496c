/*
 * Translates escape sequences into KeyEvents in two ways. CsiKey and Ss3Key take a sequence
 * already split into its parts and work out the key from the final character and the numbers,
 * sharing LetterKey and ApplyModifier. BuiltinKeySequences and TerminfoKeySequences instead build
 * tables of whole byte strings with their keys, for a caller that matches input against them.
 * Nothing here keeps state between calls, and a sequence without a known key gives null.
 */
#include "platform/display/terminal/sequences.h"

#include <charconv>
#include <utility>

namespace display::terminal {
namespace {

KeyEvent Plain(Key key) {
  KeyEvent k;
  k.key = key;
  return k;
}

// Counts from Key::F1, so F1 to F12 must stay consecutive and in order in Key.
KeyEvent Function(int n) {
  return Plain(static_cast<Key>(static_cast<int>(Key::F1) + n - 1));
}

KeyEvent Character(char32_t ch) {
  KeyEvent k = Plain(Key::Char);
  k.ch = ch;
  return k;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
void ApplyModifier(KeyEvent& k, int parameter) {
  // 0 (empty or absent) and 1 both mean no modifier. For 6 the bits are 5, Shift and Ctrl. Flags
  // are only added, so a modifier already implied by the final character survives.
  if (parameter < 2) return;
  const int bits = parameter - 1;
  k.shift = k.shift || (bits & 1);
  k.alt = k.alt || (bits & 2) || (bits & 8);
  k.ctrl = k.ctrl || (bits & 4);
}

// Parameters separated by ';'; an empty one is 0. Fails on anything but digits.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> values;
  size_t start = 0;
  while (true) {
    // Without a further ';' find returns npos, which min turns into the end of the text. "1;3"
    // gives {1, 3}, "1;" gives {1, 0} and empty text gives {0}, so a successful result has at
    // least one value.
    const size_t end = std::min(text.find(';', start), text.size());
    int value = 0;
    if (end > start) {
      auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
      if (ec != std::errc() || ptr != text.data() + end) return std::nullopt;
    }
    values.push_back(value);
    if (end == text.size()) return values;
    start = end + 1;
  }
}

// The number in "\E[n~": the VT220 editing keys and function keys.
std::optional<KeyEvent> TildeKey(int code) {
  switch (code) {
    case 1: case 7: return Plain(Key::Home);
    case 2: return Plain(Key::Insert);
    case 3: return Plain(Key::Delete);
    case 4: case 8: return Plain(Key::End);
    case 5: return Plain(Key::PageUp);
    case 6: return Plain(Key::PageDown);
    // The codes skip 16 and 22, so the offset grows after each gap: 15 is F5, 17 is F6, 21 is F10
    // and 23 is F11.
    case 11: case 12: case 13: case 14: case 15: return Function(code - 10);
    case 17: case 18: case 19: case 20: case 21: return Function(code - 11);
    case 23: case 24: return Function(code - 12);
    default: return std::nullopt;
  }
}

std::optional<KeyEvent> LetterKey(char final) {
  switch (final) {
    case 'A': return Plain(Key::Up);
    case 'B': return Plain(Key::Down);
    case 'C': return Plain(Key::Right);
    case 'D': return Plain(Key::Left);
    case 'H': return Plain(Key::Home);
    case 'F': return Plain(Key::End);
    case 'P': return Function(1);
    case 'Q': return Function(2);
    case 'R': return Function(3);
    case 'S': return Function(4);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<KeyEvent> CsiKey(std::string_view params, std::string_view intermediates,
                               char final) {
  if (!intermediates.empty()) return std::nullopt;
  const auto values = Parameters(params);
  if (!values) return std::nullopt;
  // The first number selects the key only for the '~', '^' and '@' finals; for letters it is
  // ignored. "3;5" with '~' is Delete with modifier 5, so Ctrl+Delete.
  const int first = (*values)[0];
  const int modifier = values->size() > 1 ? (*values)[1] : 0;
  std::optional<KeyEvent> key;
  switch (final) {
    case '~':
    case '^':
    case '@':
      key = TildeKey(first);
      if (key && final != '~') key->ctrl = true;  // rxvt: ^ Ctrl, @ Ctrl+Shift
      if (key && final == '@') key->shift = true;
      break;
    case 'Z':
      key = Plain(Key::BackTab);
      break;
    case 'a': case 'b': case 'c': case 'd':  // rxvt's Shift+arrows
      // 'a' to 'd' map to 'A' to 'D', which LetterKey knows, so the result can be dereferenced
      // without a check. Widening the case range would need one.
      key = LetterKey(static_cast<char>(final - 'a' + 'A'));
      key->shift = true;
      break;
    default:
      key = LetterKey(final);
  }
  if (key) ApplyModifier(*key, modifier);
  return key;
}

std::optional<KeyEvent> Ss3Key(std::string_view digits, char final) {
  int modifier = 0;
  // Here the number is the modifier itself, not a second parameter: "5" with 'P' is Ctrl+F1.
  if (!digits.empty()) {
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), modifier);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
  }
  std::optional<KeyEvent> key;
  if (final == 'M') {
    key = Plain(Key::Enter);
  } else if (final >= 'a' && final <= 'd') {  // rxvt's Ctrl+arrows
    key = LetterKey(static_cast<char>(final - 'a' + 'A'));
    key->ctrl = true;
  } else if (final >= 'p' && final <= 'y') {  // application keypad digits
    key = Character(U'0' + (final - 'p'));
  } else if (final >= 'j' && final <= 'o') {
    // 'j' picks '*', 'k' picks '+', and so on to 'o' for '/'; the string must keep one character
    // for each letter of the range.
    key = Character(U"*+,-./"[final - 'j']);
  } else if (final == 'X') {
    key = Character(U'=');
  } else {
    key = LetterKey(final);
  }
  if (key) ApplyModifier(*key, modifier);
  return key;
}

std::vector<KeySequence> BuiltinKeySequences() {
  std::vector<KeySequence> table;
  // The last character runs from 'A' for F1 to 'E' for F5.
  for (int n = 1; n <= 5; ++n)
    table.push_back({std::string("\x1b[[") + static_cast<char>('A' + n - 1), Function(n)});
  return table;
}

std::vector<KeySequence> TerminfoKeySequences(
    const std::function<const char*(const char*)>& lookup) {
  std::vector<KeySequence> table;
  // Adds an entry only when the terminal has the capability. tigetstr, which may stand behind
  // lookup, returns -1 cast to a pointer for a name that is not a string capability, so that is
  // tested before the string is read. The bytes are copied into the table.
  auto add = [&](const std::string& name, KeyEvent key) {
    const char* value = lookup(name.c_str());
    // Only escape sequences: single control bytes are decoded the same everywhere.
    if (value && value != reinterpret_cast<const char*>(-1) && value[0] == '\x1b' && value[1])
      table.push_back({value, key});
  };
  const std::pair<const char*, Key> plain[] = {
      {"kcuu1", Key::Up},     {"kcud1", Key::Down},     {"kcub1", Key::Left},
      {"kcuf1", Key::Right},  {"khome", Key::Home},     {"kend", Key::End},
      {"kich1", Key::Insert}, {"kdch1", Key::Delete},   {"kpp", Key::PageUp},
      {"knp", Key::PageDown}, {"kcbt", Key::BackTab},   {"kent", Key::Enter},
  };
  for (const auto& [name, key] : plain) add(name, Plain(key));
  const std::pair<const char*, Key> shifted[] = {
      {"kri", Key::Up},      {"kind", Key::Down},   {"kLFT", Key::Left},
      {"kRIT", Key::Right},  {"kHOM", Key::Home},   {"kEND", Key::End},
      {"kIC", Key::Insert},  {"kDC", Key::Delete},  {"kPRV", Key::PageUp},
      {"kNXT", Key::PageDown},
  };
  for (const auto& [name, key] : shifted) {
    KeyEvent k = Plain(key);
    k.shift = true;
    add(name, k);
  }
  // ncurses' extended names: kUP3 is Alt+Up, kLFT5 Ctrl+Left, and so on (suffix = modifier).
  const std::pair<const char*, Key> extended[] = {
      {"kUP", Key::Up},     {"kDN", Key::Down},   {"kLFT", Key::Left},  {"kRIT", Key::Right},
      {"kHOM", Key::Home},  {"kEND", Key::End},   {"kIC", Key::Insert}, {"kDC", Key::Delete},
      {"kPRV", Key::PageUp}, {"kNXT", Key::PageDown},
  };
  for (const auto& [name, key] : extended) {
    // Starts at 2 because 1 means unmodified; 8 is Shift, Alt and Ctrl together.
    for (int modifier = 2; modifier <= 8; ++modifier) {
      KeyEvent k = Plain(key);
      ApplyModifier(k, modifier);
      add(name + std::to_string(modifier), k);
    }
  }
  for (int n = 1; n <= 60; ++n) {
    // The remainder picks the key and the quotient the modifiers: kf13 gives 0 and 1, Shift+F1;
    // kf60 gives 11 and 4, Alt+F12.
    KeyEvent k = Function((n - 1) % 12 + 1);
    switch ((n - 1) / 12) {
      case 1: k.shift = true; break;
      case 2: k.ctrl = true; break;
      case 3: k.ctrl = k.shift = true; break;
      case 4: k.alt = true; break;
      default: break;
    }
    add("kf" + std::to_string(n), k);
  }
  return table;
}

}  // namespace display::terminal
