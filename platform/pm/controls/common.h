// Helpers shared by the control window procedures: window facts, owner notifications, key
// decoding, colours and the text units of UTF-8 strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/pm/controls.h"
#include "platform/pm/look/palette.h"

namespace pm::controls {

ULONG Style(HWND hwnd);
USHORT Id(HWND hwnd);
bool IsEnabled(HWND hwnd);
// Sends WM_CONTROL (id, code) to the owner.
void Notify(HWND hwnd, USHORT code);
// Marks the whole window for repainting and lets a long loop show it.
void Changed(HWND hwnd);
RECTL ClientRect(HWND hwnd);
// The text the window record holds (creation text, or what WinDefWindowProc stored).
std::string RecordText(HWND hwnd);
MRESULT AnswerTextQuery(const std::string& text, MPARAM mp1, MPARAM mp2);

struct Key {
  USHORT flags;
  USHORT ch;
  USHORT vk;
  bool Up() const { return (flags & KC_KEYUP) != 0; }
  bool Shift() const { return (flags & KC_SHIFT) != 0; }
  bool CtrlOrAlt() const { return (flags & (KC_CTRL | KC_ALT)) != 0; }
  bool Virtual(USHORT code) const { return (flags & KC_VIRTUALKEY) != 0 && vk == code; }
  bool Space() const { return Virtual(VK_SPACE) || ((flags & KC_CHAR) != 0 && ch == ' '); }
};
Key DecodeKey(MPARAM mp1, MPARAM mp2);

// The clipboard keys of CUA and their common short forms: Shift+Del and Ctrl+X cut,
// Ctrl+Ins and Ctrl+C copy, Shift+Ins and Ctrl+V paste.
enum class ClipboardKey { kNone, kCut, kCopy, kPaste };
ClipboardKey ClipboardKeyOf(const Key& key);

struct Point {
  SHORT x, y;
};
Point DecodePoint(MPARAM mp1);

// Colour indexes for painting, taken from the system colours.
using look::Palette;
Palette QueryPalette(HPS hps);
// The text colour: the PP_FOREGROUNDCOLOR of the window when it has one.
LONG ForegroundColor(HWND hwnd, HPS hps, LONG fallback);

// Cells the text takes on the screen (a wide character two).
size_t Cells(std::string_view s);
// Characters: one valid UTF-8 sequence, or a single byte that is not part of one.
size_t NextChar(std::string_view s, size_t i);
// Text units: a character with the combining marks after it, as the screen draws them in
// one cell: what the cursor steps over.
size_t NextUnit(std::string_view s, size_t i);
size_t PrevUnit(std::string_view s, size_t i);
// The byte offset of unit n (the length when the text is shorter).
size_t UnitOffset(std::string_view s, size_t n);
// The longest prefix of s that fits in limit bytes without splitting a unit.
std::string_view CutAt(std::string_view s, size_t limit);

}  // namespace pm::controls
