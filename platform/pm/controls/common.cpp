/*
 * Serves the controls with what they share: window queries, repaint requests, unpacking of message
 * parameters, colours and stepping through UTF-8 text. The text functions build on SequenceLength,
 * which sizes one character; NextUnit and PrevUnit add the combining marks that follow it, and
 * UnitOffset and CutAt step by such units. Offsets and limits are in bytes, while Cells counts
 * screen columns.
 */
#include "platform/pm/controls/common.h"

#include <algorithm>
#include <vector>

#include "platform/display/text.h"
#include "platform/pm/system.h"

namespace pm::controls {

ULONG Style(HWND hwnd) { return WinQueryWindowULong(hwnd, QWL_STYLE); }

USHORT Id(HWND hwnd) { return WinQueryWindowUShort(hwnd, QWS_ID); }

bool IsEnabled(HWND hwnd) { return WinIsWindowEnabled(hwnd) != FALSE; }

// Sent, not posted: the owner has dealt with the notification by the time this returns, and may
// have changed the control meanwhile.
void Notify(HWND hwnd, USHORT code) {
  WinSendMsg(WinQueryWindow(hwnd, QW_OWNER, FALSE), WM_CONTROL, MPFROM2SHORT(Id(hwnd), code),
             MPFROMHWND(hwnd));
}

// Invalidates the whole window and may paint before returning, so callers store their new state
// first.
void Changed(HWND hwnd) {
  WinInvalidateRect(hwnd, nullptr, FALSE);
  RepaintIfDue();
}

RECTL ClientRect(HWND hwnd) {
  RECTL rcl{0, 0, 0, 0};
  WinQueryWindowRect(hwnd, &rcl);
  return rcl;
}

// Asks the default procedure directly, not the window's own, and so reads the text in the window's
// record even for a control that answers text queries itself. The extra byte holds the terminating
// null.
std::string RecordText(HWND hwnd) {
  const auto length = SHORT1FROMMR(WinDefWindowProc(hwnd, WM_QUERYWINDOWTEXTLENGTH, MPVOID, MPVOID));
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const auto got = SHORT1FROMMR(WinDefWindowProc(
      hwnd, WM_QUERYWINDOWTEXT, MPFROMSHORT(buffer.size()), MPFROMP(buffer.data())));
  return std::string(buffer.data(), std::min<size_t>(got, length));
}

// Copies what fits and always ends it with a null: "abcdef" into a buffer of 4 gives "abc" and the
// answer 3. Without a buffer or a positive size nothing is written.
MRESULT AnswerTextQuery(const std::string& text, MPARAM mp1, MPARAM mp2) {
  const auto size = static_cast<SHORT>(SHORT1FROMMP(mp1));
  auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
  if (size <= 0 || buffer == nullptr) return MRFROMSHORT(0);
  const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
  text.copy(buffer, n);
  buffer[n] = '\0';
  return MRFROMSHORT(n);
}

Key DecodeKey(MPARAM mp1, MPARAM mp2) {
  return Key{SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2)};
}

ClipboardKey ClipboardKeyOf(const Key& key) {
  // From the next test on exactly one of the two is held, so below it "not shift" means Ctrl:
  // Ctrl+Insert copies, Shift+Insert pastes, and Ctrl+Delete is no clipboard key.
  const bool shift = key.Shift(), ctrl = (key.flags & KC_CTRL) != 0;
  // One of Shift and Ctrl, never both, never with Alt.
  if (key.Up() || (key.flags & KC_ALT) != 0 || shift == ctrl) return ClipboardKey::kNone;
  if (key.Virtual(VK_DELETE)) return shift ? ClipboardKey::kCut : ClipboardKey::kNone;
  if (key.Virtual(VK_INSERT)) return shift ? ClipboardKey::kPaste : ClipboardKey::kCopy;
  if (!ctrl || (key.flags & KC_CHAR) == 0) return ClipboardKey::kNone;
  switch (key.ch) {
    case 'x': case 'X': return ClipboardKey::kCut;
    case 'c': case 'C': return ClipboardKey::kCopy;
    case 'v': case 'V': return ClipboardKey::kPaste;
    default: return ClipboardKey::kNone;
  }
}

// The casts to SHORT keep the sign: with the mouse captured, a point left of or below the window
// has negative coordinates, and 0xFFFF must read as -1.
Point DecodePoint(MPARAM mp1) {
  return Point{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}

// Goes by way of the RGB value, so a system colour ends up as the nearest of the sixteen indexes.
static LONG SystemIndex(HPS hps, LONG sysColor) {
  return GpiQueryColorIndex(hps, 0, WinQuerySysColor(HWND_DESKTOP, sysColor, 0));
}

Palette QueryPalette(HPS hps) {
  return Palette{
      .dialog = SystemIndex(hps, SYSCLR_DIALOGBACKGROUND),
      .text = SystemIndex(hps, SYSCLR_WINDOWTEXT),
      .field = SystemIndex(hps, SYSCLR_WINDOW),
      .fieldText = SystemIndex(hps, SYSCLR_WINDOWTEXT),
      .dimmed = CLR_DARKGRAY,
      .focusBack = CLR_DARKBLUE,
      .focusText = CLR_WHITE,
      .selected = CLR_CYAN,
      .selectedText = CLR_BLACK,
  };
}

LONG ForegroundColor(HWND hwnd, HPS hps, LONG fallback) {
  ULONG rgb = 0;
  if (!WinQueryPresParam(hwnd, PP_FOREGROUNDCOLOR, &rgb)) return fallback;
  return GpiQueryColorIndex(hps, 0, static_cast<LONG>(rgb));
}

// The byte length of the character at i, which must lie inside s. Anything malformed or cut short
// counts as one byte, so a scan always moves on: C3 A9 gives 2, a lone C3 gives 1.
static size_t SequenceLength(std::string_view s, size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 1;
  // Has to come before the second byte is read, which may lie past the end.
  if (i + length > s.size()) return 1;
  // No overlong forms and nothing past U+10FFFF, as the screen decodes them.
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

size_t NextChar(std::string_view s, size_t i) {
  return i >= s.size() ? s.size() : i + SequenceLength(s, i);
}

// Whether the character at i is a combining mark, which belongs to the unit before it.
static bool MarkAt(std::string_view s, size_t i) {
  char32_t ch = 0;
  return display::DecodeUtf8(s.substr(i), ch) > 1 && display::IsCombiningMark(ch);
}

// Steps over one character and the marks on it: from 0 in "e", U+0301, "x" (65 CC 81 78) it
// answers 3. At the end it stays at the size.
size_t NextUnit(std::string_view s, size_t i) {
  i = NextChar(s, i);
  while (i < s.size() && MarkAt(s, i)) i = NextChar(s, i);
  return i;
}

// Tries starts 2, 3 and 4 bytes back and takes one only if its character ends exactly at i;
// otherwise the step is one byte, as for ASCII. i must be at least 1.
static size_t PrevChar(std::string_view s, size_t i) {
  for (size_t back = 2; back <= 4 && back <= i; ++back) {
    const size_t start = i - back;
    if (SequenceLength(s, start) == back) return start;
  }
  return i - 1;
}

// Goes back past marks to the character that carries them; an offset beyond the end is first
// brought to the end.
size_t PrevUnit(std::string_view s, size_t i) {
  i = std::min(i, s.size());
  if (i == 0) return 0;
  i = PrevChar(s, i);
  while (i > 0 && MarkAt(s, i)) i = PrevChar(s, i);
  return i;
}

size_t Cells(std::string_view s) {
  size_t cells = 0;
  for (const display::Glyph& glyph : display::DecodeText(s)) cells += glyph.width;
  return cells;
}

// The byte offset after n units, or the size of s when it holds fewer.
size_t UnitOffset(std::string_view s, size_t n) {
  size_t i = 0;
  for (; n > 0 && i < s.size(); --n) i = NextUnit(s, i);
  return i;
}

// The longest start of s within limit bytes that splits no unit: "e" with U+0301 takes 3 bytes, so
// a limit of 2 gives an empty text.
std::string_view CutAt(std::string_view s, size_t limit) {
  size_t end = 0;
  while (end < s.size()) {
    const size_t next = NextUnit(s, end);
    if (next > limit) break;
    end = next;
  }
  return s.substr(0, end);
}

}  // namespace pm::controls
